// vg_scenes: runs the test scene that --scene=NAME names (SceneTable.cpp lists them) with the
// run switches of SceneProgram.h.
//
//   vg_scenes --scene=hidden-cats --frames=60 --capture=hiddencats.png
//
// A missing or unknown scene name is refused like any other switch: a message that lists the
// scenes, and exit code TRunSwitches::kRefusedExitCode.

#include "SceneProgram.h"
#include "SceneTable.h"
#include "TableNames.h"

#include "core/foundation/TCommandLine.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/TRunSwitches.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string commandLine = Velt::JoinProgramArguments(argc, argv);
    const char* line = commandLine.c_str();
    const bool named = Velt::TCommandLine::HasSwitch(line, "--scene=");
    const std::string name = named ? Velt::TCommandLine::GetSwitchWord(line, "--scene=").c_str() : "";
    const auto found = SceneTable().find(name);
    if (found == SceneTable().end()) {
        const std::string problem
            = named ? "--scene=" + name + ": there is no scene \"" + name + "\"" : "--scene=NAME is missing";
        std::fprintf(stderr, "%s; the scenes: %s\n", problem.c_str(), TableNames(SceneTable()).c_str());
        return Velt::TRunSwitches::kRefusedExitCode;
    }
    return SceneProgram::Run(argc, argv, found->second());
}
