/*
 * Forwards a view model's navigation to the shared navigate service with its stored context and
 * page stack; the two pushes differ only in the modal flag.
 */
#include "framework/module/navigator.h"

#include "base/log/log.h"
#include "framework/navigate/navigate_service.h"

namespace framework::module {

Navigator::Navigator(const Context& context, int page_stack) : context_(context), page_stack_(page_stack) {}

Navigator Navigator::Of(const Context& context, int page_stack) { return Navigator(context, page_stack); }

bool Navigator::Push(const std::string& route, const base::variant::Variant& params) const {
  return GetNavigateService()->Push(route, params, context_, page_stack_, false);
}

bool Navigator::PushModal(const std::string& route, const base::variant::Variant& params) const {
  return GetNavigateService()->Push(route, params, context_, page_stack_, true);
}

bool Navigator::Pop() const {
  // Without a route there is no own page to close, so nothing reaches the service and no
  // navigation event is raised.
  if (context_.route.empty()) {
    TLOG(1) << "pop from a context without a page route (context " << context_.id << ")";
    return false;
  }
  return GetNavigateService()->Pop(context_.route, context_, page_stack_);
}

bool Navigator::PopOther(const std::string& route) const {
  return GetNavigateService()->PopOther(route, context_, page_stack_);
}

}  // namespace framework::module
