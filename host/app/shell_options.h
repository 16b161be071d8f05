#pragma once

#include <string>
#include <vector>

namespace tarvix::shell {

// The client's command line (besides `meetings ...`, which main hands on before parsing):
//   tarvix-client [--module-dir DIR] [--data-dir DIR] [--describe | --screenshot FILE] [--help]
struct ShellOptions {
  std::string module_dir;  // empty: the install location
  std::string data_dir;    // the meeting service's directory; empty: its default
  bool describe = false;
  std::string screenshot_file;
  bool help = false;
};

// args without the program name. False with *error for an unknown option, a missing value, or
// --describe together with --screenshot.
bool ParseShellOptions(const std::vector<std::string>& args, ShellOptions* options, std::string* error);

std::string ShellUsage();

// Where the module is installed (the build's module directory).
std::string DefaultModuleDirectory();

}  // namespace tarvix::shell
