// tarvix-client: the desktop client with the schedule-meeting module.
#include <cstring>

#include "client_application.h"
#include "meeting_service/meetings_command_line.h"

// Read by LeakSanitizer in sanitizer builds (ignored otherwise). These libraries keep caches for
// the life of the process; our own leaks stay reported. Must have default visibility.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libqoffscreen\n"
         "leak:libdbus-1\n"
         "leak:libfontconfig\n"
         "leak:libQt5WebEngineCore\n";
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "meetings") == 0) return RunMeetingsCommandLine(argc - 1, argv + 1);
  return tarvix::shell::RunClient(argc, argv);
}
