#pragma once

#include <memory>
#include <string>

namespace tarvix::shell {

// One module the client can load: its name and its library file in the module directory.
struct ModuleDescriptor {
  std::string module_name;
  std::string file_name;
};

// The schedule-meeting module.
const ModuleDescriptor& ScheduleMeetingModuleDescriptor();

// A module's shared library, opened with dlopen, and its two entry points. The library stays
// loaded until the process ends: the host keeps functions and objects the module registered.
class ModuleLibrary {
 public:
  enum class Error { kNone, kMissingFile, kNotLoadable, kNoActivate };
  using EntryPoint = void (*)();

  // Opens <module_dir>/<descriptor.file_name>. Null with *error and *message (each optional) when
  // it fails; the failure is logged either way.
  static std::unique_ptr<ModuleLibrary> Open(const std::string& module_dir, const ModuleDescriptor& descriptor,
                                             Error* error, std::string* message);
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  const std::string& path() const { return path_; }
  const std::string& directory() const { return directory_; }
  const ModuleDescriptor& descriptor() const { return descriptor_; }
  void Activate() const;
  // Runs Deactivate when the module exports it.
  void Deactivate() const;

 private:
  ModuleLibrary(std::string path, std::string directory, ModuleDescriptor descriptor, EntryPoint activate,
                EntryPoint deactivate);

  std::string path_;
  std::string directory_;
  ModuleDescriptor descriptor_;
  EntryPoint activate_;
  EntryPoint deactivate_;
};

}  // namespace tarvix::shell
