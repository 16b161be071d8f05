/*
 * Locates and loads a module's shared library and binds its Activate and Deactivate exports. Open
 * resolves the file against the absolute module directory and refuses a missing file. It loads the
 * library with every symbol bound at once, requires Activate and treats Deactivate as optional.
 * Every failure goes through one lambda that fills the optional outputs and logs. Only Open can
 * construct a ModuleLibrary, so an instance always holds a non-null Activate.
 */
#include "module_library.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>

#include "base/log/log.h"

namespace tarvix::shell {

const ModuleDescriptor& ScheduleMeetingModuleDescriptor() {
  static const ModuleDescriptor descriptor{"schedule_meeting", "libschedule_meeting_module.so"};
  return descriptor;
}

ModuleLibrary::ModuleLibrary(std::string path, std::string directory, ModuleDescriptor descriptor, EntryPoint activate,
                             EntryPoint deactivate)
    : path_(std::move(path)),
      directory_(std::move(directory)),
      descriptor_(std::move(descriptor)),
      activate_(activate),
      deactivate_(deactivate) {}

ModuleLibrary::~ModuleLibrary() = default;

std::unique_ptr<ModuleLibrary> ModuleLibrary::Open(const std::string& module_dir, const ModuleDescriptor& descriptor,
                                                   Error* error, std::string* message) {
  auto fail = [&](Error kind, const std::string& text) -> std::unique_ptr<ModuleLibrary> {
    if (error) *error = kind;
    if (message) *message = text;
    TLOG(1) << text;
    return nullptr;
  };
  // A relative module_dir is resolved against the current directory, so path() and directory() are
  // absolute.
  const QString dir = QDir(QString::fromStdString(module_dir)).absolutePath();
  const QFileInfo file(QDir(dir).filePath(QString::fromStdString(descriptor.file_name)));
  const std::string path = file.absoluteFilePath().toStdString();
  if (!file.isFile()) return fail(Error::kMissingFile, "module file not found: " + path);

  // Never closed: the host keeps what the module registered until the process ends.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  // Because of RTLD_NOW, unresolved symbols make the load fail here rather than at first use.
  if (!handle) {
    const char* reason = dlerror();
    return fail(Error::kNotLoadable, "not a loadable module: " + path + ": " + (reason ? reason : "unknown error"));
  }
  // Clears any earlier dlerror state before the symbol lookups.
  dlerror();
  auto activate = reinterpret_cast<EntryPoint>(dlsym(handle, "Activate"));
  if (!activate) return fail(Error::kNoActivate, "module has no Activate entry point: " + path);
  // A missing Deactivate leaves a null pointer, which Deactivate() checks before calling.
  auto deactivate = reinterpret_cast<EntryPoint>(dlsym(handle, "Deactivate"));
  if (error) *error = Error::kNone;
  TLOG(6) << "module loaded: " << path;
  return std::unique_ptr<ModuleLibrary>(
      new ModuleLibrary(path, dir.toStdString(), descriptor, activate, deactivate));
}

// No null check is needed: Open refuses a library without Activate.
void ModuleLibrary::Activate() const { activate_(); }

void ModuleLibrary::Deactivate() const {
  if (deactivate_) deactivate_();
}

}  // namespace tarvix::shell
