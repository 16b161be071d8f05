#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace framework {
namespace module {
class IModuleRuntime;
}

// Factories by string key. A key keeps its first factory until it is unregistered.
// T is made as T(runtime, key) when it has that constructor, else as T(runtime).
template <typename Base>
class IocContainer {
 public:
  using Factory = std::function<std::shared_ptr<Base>()>;

  // Stores a factory only when key has none; true when it stored one.
  template <typename T>
  bool Register(module::IModuleRuntime* runtime, const std::string& key) {
    static_assert(std::is_base_of<Base, T>::value, "T must derive from the container's base");
    return RegisterFactory(key, [runtime, key]() -> std::shared_ptr<Base> {
      if constexpr (std::is_constructible<T, module::IModuleRuntime*, const std::string&>::value) {
        return std::make_shared<T>(runtime, key);
      } else {
        return std::make_shared<T>(runtime);
      }
    });
  }

  bool RegisterFactory(const std::string& key, Factory factory) {
    if (!factory || factories_.count(key) != 0) return false;
    factories_.emplace(key, std::move(factory));
    order_.push_back(key);
    return true;
  }

  bool Unregister(const std::string& key) {
    if (factories_.erase(key) == 0) return false;
    for (auto it = order_.begin(); it != order_.end(); ++it) {
      if (*it == key) {
        order_.erase(it);
        break;
      }
    }
    return true;
  }

  bool Has(const std::string& key) const { return factories_.count(key) != 0; }

  // A new object from key's factory; null without one.
  std::shared_ptr<Base> Create(const std::string& key) const {
    auto it = factories_.find(key);
    if (it == factories_.end()) return nullptr;
    return it->second();
  }

  // Keys in registration order.
  const std::vector<std::string>& Keys() const { return order_; }

  void Clear() {
    factories_.clear();
    order_.clear();
  }

 private:
  std::map<std::string, Factory> factories_;
  std::vector<std::string> order_;
};

}  // namespace framework
