/*
 * Defines the global form pointer, which is null until something assigns it.
 */
#include "Unit1.h"

TForm1 *Form1 = nullptr;
