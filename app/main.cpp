// The program's start: the command line, the toolkit, the main window, the message loop until the
// window closes.
#include "ui/window_program.h"

int main(int argc, char** argv) { return quelvar::RunWindowProgram(argc, argv); }
