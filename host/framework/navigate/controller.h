#pragma once

#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {
namespace module {
class IModuleRuntime;
}

// Answers the actions of one page route. The navigate service calls "show" with
// {"route", "navigator_params": {"router_params", "page_stack", "modal", "from_route"}} and
// "close" with {"route"}; other actions and the queries are between a module and its views.
class HOST_API Controller {
 public:
  explicit Controller(module::IModuleRuntime* runtime = nullptr);
  virtual ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // The base handles nothing: logged at level 4, false.
  virtual bool Call(const std::string& action, const base::variant::Variant& params);
  // The base answers null.
  virtual base::variant::Variant Query(const std::string& name, const base::variant::Variant& params);

  module::IModuleRuntime* runtime() const { return runtime_; }
  // The route it was made for (set by the container that made it).
  const std::string& route() const { return route_; }
  void set_route(const std::string& route) { route_ = route; }

 private:
  module::IModuleRuntime* runtime_;
  std::string route_;
};

}  // namespace framework
