#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/host_api.h"
#include "framework/extension/extension_info.h"

namespace framework {

class IView;

// Factories of the views that show extensions, by (contribution point, extension id).
// Modules' desktop loaders register them; host windows make the views.
class HOST_API ExtensionViewService {
 public:
  using ViewFactory = std::function<std::shared_ptr<IView>(const ExtensionInfo& info)>;

  ExtensionViewService();
  ~ExtensionViewService();

  // A factory for a key that already has one replaces it (logged at level 4).
  void RegisterViewFactory(const std::string& contributes_id, const std::string& extension_id, ViewFactory factory);
  void UnregisterViewFactory(const std::string& contributes_id, const std::string& extension_id);
  bool HasViewFactory(const std::string& contributes_id, const std::string& extension_id) const;
  // Keys in registration order.
  std::vector<std::pair<std::string, std::string>> Keys() const;
  // A new view, or null (logged at level 4) without a factory.
  std::shared_ptr<IView> CreateView(const std::string& contributes_id, const ExtensionInfo& info) const;

  void Clear();

 private:
  struct Entry {
    std::string contributes_id;
    std::string extension_id;
    ViewFactory factory;
  };
  std::vector<Entry> entries_;
};

HOST_API std::shared_ptr<ExtensionViewService> GetExtensionViewService();

}  // namespace framework
