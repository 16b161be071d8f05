#pragma once

namespace tarvix::shell {

// The client: parses the command line, registers the application models (its own and the embedded
// meeting service's), loads the module and opens the home window (or describes the module, or
// renders the home window into a PNG).
// Exit status: 0 done, 1 the module cannot be loaded or the screenshot not written, 2 bad usage.
int RunClient(int argc, char** argv);

}  // namespace tarvix::shell
