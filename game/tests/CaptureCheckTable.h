#pragma once

#include <map>
#include <string>

// Every check of vg_capture_check by its name; each checks the capture named on the command
// line (a file in the working folder) and answers the program's exit code. Each check's code
// lies in a namespace of its own (e.g. HiddenCatsCheck in HiddenCatsCheck.cpp), whose Run
// loads and checks the capture.
const std::map<std::string, int (*)(const char* capture)>& CaptureCheckTable();
