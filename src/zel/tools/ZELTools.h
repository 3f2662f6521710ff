#pragma once

// The tools of the package: the log text file, the component list and the file functions. Both
// component classes are registered for streaming when the program starts, list first.

#include <zel/tools/FileFunctions.h>
#include <zel/tools/KQListComponents.h>
#include <zel/tools/KQTextFile.h>
