#pragma once

#include <functional>

namespace zel {

// The program entry: creates the program's GuardedApplication (and with it Application), runs
// program (which initialises Application, creates the forms and runs it) and returns the exit
// code. An exception that escapes program, such as one while the main form is created, ends the
// program with its message on standard error and exit code 1.
int ProgramMain(int &argc, char **argv, const std::function<void()> &program);

// The same, inside an existing QApplication: runs program and turns an exception that escapes it
// into its message on standard error and exit code 1; 0 otherwise.
int RunProgram(const std::function<void()> &program) noexcept;

} // namespace zel
