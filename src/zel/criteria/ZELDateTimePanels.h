#pragma once

#include <zel/criteria/ZELDateBetweenPanel.h>
#include <zel/criteria/ZELDateTimePanel.h>
