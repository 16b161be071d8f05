#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_contributes_impl.h"
#include "framework/tarvix/extension_view_model.h"

namespace tarvix {

// A view model whose window is a contribution point: it activates the extensions registered
// under its point, fires events to them and answers their commands. It can itself back an
// extension of another point (a container).
class HOST_API ContributesViewModel : public ExtensionViewModel {
 public:
  // The published list of the point's extensions (ExtensionContributesImpl::UpdateContributesDataSource).
  static constexpr int kContributesDataSourcePropertyId = 16842753;

  explicit ContributesViewModel(std::string contributes_id = std::string());
  ~ContributesViewModel() override;

  // Replaces the point; extensions of the old one are unactivated first.
  void SetContributesId(const std::string& contributes_id);
  const std::string& GetContributesId() const;
  const std::shared_ptr<framework::extension::ExtensionContributesImpl>& GetContributes() const {
    return contributes_;
  }

  int ActivateExtensions(const base::variant::Variant& params = {});
  void UnActivateExtensions();
  void UpdateContributesDataSource();
  void SortByExtensionsId(const std::vector<std::string>& order);
  int FireExtensionEvent(const std::string& name, const base::variant::Variant& input,
                         base::variant::Variant* output = nullptr);
  void RegisterCommandHandler(const std::string& name, framework::extension::ExtensionCommandHandler handler);
  void UnRegisterCommandHandler(const std::string& name);

 private:
  void MakeContributes(const std::string& contributes_id);
  std::shared_ptr<framework::extension::ExtensionContributesImpl> contributes_;
};

}  // namespace tarvix
