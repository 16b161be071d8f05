#pragma once

#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/viewmodel/context.h"

namespace framework::module {

// Page navigation from a view model's context through the host's navigate service.
// Push shows route's page (its controller's "show"); Pop closes the context's own page;
// PopOther closes the page of another route.
class HOST_API Navigator {
 public:
  static Navigator Of(const Context& context, int page_stack);

  bool Push(const std::string& route, const base::variant::Variant& params = {}) const;
  bool PushModal(const std::string& route, const base::variant::Variant& params = {}) const;
  bool Pop() const;
  bool PopOther(const std::string& route) const;

 private:
  Navigator(const Context& context, int page_stack);
  Context context_;
  int page_stack_;
};

}  // namespace framework::module
