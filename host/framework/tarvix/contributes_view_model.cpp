/*
 * Makes a view model act as a contribution point by owning an ExtensionContributesImpl and
 * forwarding activation, events, ordering and command handlers to it. The point reports its data
 * source back through a callback that captures this, which writes it into a property of the view
 * model. The point is always created in the constructor, so the forwarding methods never see a
 * null point. Replacing or destroying the point first detaches that callback and then unactivates
 * its extensions.
 */
#include "framework/tarvix/contributes_view_model.h"

#include "base/log/log.h"

namespace tarvix {

using base::variant::Variant;
using framework::extension::ExtensionContributesImpl;

ContributesViewModel::ContributesViewModel(std::string contributes_id) { MakeContributes(contributes_id); }

ContributesViewModel::~ContributesViewModel() {
  if (contributes_) {
    // The callback is detached before unactivation so that the point cannot call back into an
    // object that is being destroyed.
    contributes_->SetDataSourceCallback(nullptr);
    contributes_->UnActivateExtensions();
  }
}

void ContributesViewModel::MakeContributes(const std::string& contributes_id) {
  contributes_ = std::make_shared<ExtensionContributesImpl>(contributes_id);
  // The point lives no longer than this view model, which it calls back.
  contributes_->SetDataSourceCallback(
      [this](const Variant& data_source) { SetPropValue(kContributesDataSourcePropertyId, data_source); });
}

void ContributesViewModel::SetContributesId(const std::string& contributes_id) {
  // The same id is a no-op and keeps the extensions that are already active.
  if (contributes_ && contributes_->contributes_id() == contributes_id) return;
  if (contributes_) {
    contributes_->SetDataSourceCallback(nullptr);
    contributes_->UnActivateExtensions();
  }
  MakeContributes(contributes_id);
}

const std::string& ContributesViewModel::GetContributesId() const { return contributes_->contributes_id(); }

int ContributesViewModel::ActivateExtensions(const Variant& params) {
  // An empty point id is logged and reports 0 activated without calling into the point.
  if (contributes_->contributes_id().empty()) {
    TLOG(1) << "view model " << GetType() << " has no contribution point";
    return 0;
  }
  // The view model's current context is copied to the point on each activation, so extensions see
  // the route and window it has at that time.
  contributes_->SetContext(context());
  return contributes_->ActivateExtensions(params);
}

void ContributesViewModel::UnActivateExtensions() { contributes_->UnActivateExtensions(); }

void ContributesViewModel::UpdateContributesDataSource() { contributes_->UpdateContributesDataSource(); }

void ContributesViewModel::SortByExtensionsId(const std::vector<std::string>& order) {
  contributes_->SortByExtensionsId(order);
}

int ContributesViewModel::FireExtensionEvent(const std::string& name, const Variant& input, Variant* output) {
  return contributes_->FireExtensionEvent(name, input, output);
}

void ContributesViewModel::RegisterCommandHandler(const std::string& name,
                                                  framework::extension::ExtensionCommandHandler handler) {
  contributes_->RegisterCommandHandler(name, std::move(handler));
}

void ContributesViewModel::UnRegisterCommandHandler(const std::string& name) {
  contributes_->UnRegisterCommandHandler(name);
}

}  // namespace tarvix
