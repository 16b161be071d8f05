// LeakSanitizer reads this at start-up. These libraries keep caches for the life of the
// process and free them on no schedule of ours; our own leaks stay reported.
// Default visibility is required: a hidden definition is silently ignored.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libqoffscreen\n"
         "leak:libdbus-1\n"
         "leak:libfontconfig\n"
         "leak:libQt5WebEngineCore\n";
}
