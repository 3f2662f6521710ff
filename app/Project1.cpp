/*
 * Starts the test program: initializes the application, creates its window from TForm1, then runs
 * the event loop.
 */
#include "Unit1.h"

#include <zel/platform/ui/ProgramMain.h>
#include <zel/platform/ui/TApplication.h>

int main(int argc, char **argv)
{
    return zel::ProgramMain(argc, argv, [] {
        zel::Application->Initialize();
        zel::Application->CreateForm(Form1);
        zel::Application->Run();
    });
}
