#pragma once

#include <string>

#include "base/variant/variant.h"
#include "framework/navigate/controller.h"

namespace schedule_meeting {

// Common part of the module's route controllers: "show" and "close" are traced with the route
// and its parameters, then handed to OnShow and OnClose.
class ModulePageController : public framework::Controller {
 public:
  // view_name: the view the page shows, for the log while it is not available.
  ModulePageController(framework::module::IModuleRuntime* runtime, std::string view_name);
  ~ModulePageController() override;

  bool Call(const std::string& action, const base::variant::Variant& params) override;

 protected:
  // Shows the page; params as the navigate service passes them ({"route", "navigator_params"}).
  // The base has no view to show: logged, false.
  virtual bool OnShow(const base::variant::Variant& params);
  // Closes the page. The base has none open: false.
  virtual bool OnClose(const base::variant::Variant& params);

  const std::string& view_name() const { return view_name_; }

 private:
  std::string view_name_;
};

}  // namespace schedule_meeting
