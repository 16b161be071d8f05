/*
 * Parses the client's flags into a local ShellOptions and copies it out only when every argument
 * and the final combination check pass. A failed parse therefore leaves *options untouched.
 * Arguments are read left to right, and a repeated flag overwrites the earlier value.
 */
#include "shell_options.h"

namespace tarvix::shell {

bool ParseShellOptions(const std::vector<std::string>& args, ShellOptions* options, std::string* error) {
  ShellOptions parsed;
  // error is written without a null check, so callers must pass one.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string* out) {
      // The value must be the next argument and must not be empty. A following flag is still taken
      // as the value: `--module-dir --describe` sets module_dir to "--describe".
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    if (arg == "--module-dir") {
      if (!value(&parsed.module_dir)) return false;
    } else if (arg == "--data-dir") {
      if (!value(&parsed.data_dir)) return false;
    } else if (arg == "--screenshot") {
      if (!value(&parsed.screenshot_file)) return false;
    } else if (arg == "--describe") {
      parsed.describe = true;
    } else if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else {
      *error = "unknown argument: " + arg;
      return false;
    }
  }
  // Checked after the loop, so the order of the two flags does not matter.
  if (parsed.describe && !parsed.screenshot_file.empty()) {
    *error = "--describe and --screenshot cannot be combined";
    return false;
  }
  *options = parsed;
  return true;
}

std::string ShellUsage() {
  return "usage: tarvix-client [--module-dir DIR] [--data-dir DIR] [--describe | --screenshot FILE]\n"
         "       tarvix-client meetings (add|list|ics|cancel) ...\n"
         "\n"
         "  --module-dir DIR    load the module from DIR (default: " +
         DefaultModuleDirectory() +
         ")\n"
         "  --data-dir DIR      keep meetings in DIR (default: <XDG_DATA_HOME>/tarvix)\n"
         "  --describe          print what the module registered, as JSON, and exit\n"
         "  --screenshot FILE   render the home window into the PNG file FILE and exit\n";
}

// TARVIX_DEFAULT_MODULE_DIR is not defined in this file and must be defined when it is compiled.
std::string DefaultModuleDirectory() { return TARVIX_DEFAULT_MODULE_DIR; }

}  // namespace tarvix::shell
