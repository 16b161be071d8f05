#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/feedback/feedback_presenter.h"
#include "framework/viewmodel/view_model.h"

namespace framework {

// A view model with user feedback (alerts, toasts, loading), texts and navigation.
class HOST_API UIViewModel : public ViewModel {
 public:
  // Builds one alert. The interactive function holds only a weak reference to the view model:
  // it does not run once the view model is gone.
  class HOST_API AlertBuilder {
   public:
    explicit AlertBuilder(UIViewModel* owner);
    ~AlertBuilder();

    AlertBuilder& SetTitle(const std::string& title);
    AlertBuilder& SetContent(const std::string& content);
    AlertBuilder& SetPositiveText(const std::string& text);
    AlertBuilder& SetNegativeText(const std::string& text);
    AlertBuilder& SetPositiveColor(const std::string& color);
    AlertBuilder& SetType(int type);
    AlertBuilder& SetPriority(int priority);
    AlertBuilder& SetAutoDismiss(bool auto_dismiss);
    AlertBuilder& SetTopMost(bool top_most);
    AlertBuilder& SetParams(const base::variant::Variant& params);
    AlertBuilder& SetInteractiveFunc(AlertInteractiveFunc func);

    // Registers the alert without showing it; show it with UIViewModel::ShowAlert.
    uint32_t Create();
    // Create and show at once.
    uint32_t Show();

   private:
    UIViewModel* owner_;
    AlertRequest request_;
    AlertInteractiveFunc func_;
  };

  UIViewModel();
  ~UIViewModel() override;

  bool ShowAlert(uint32_t alert_id);
  void DisposeAlert(uint32_t alert_id);

  void ShowToast(const std::string& text, int duration_ms = 2000, int type = 0);
  // One indicator per view model: a second ShowLoading updates it. The view model's destruction disposes it.
  void ShowLoading(const std::string& text = std::string());
  void DisposeLoading();
  bool IsLoadingShown() const { return loading_shown_; }

  // Texts by string id from the host's localisation tables (a missing id reads "[0x1234ABCD]").
  std::string GetLocalizedString(uint32_t id) const;
  std::string GetAssetLocalizedString(uint32_t id) const;
  // The text of id with the placeholders {0}, {1} ... replaced by args in order.
  std::string FormatString(uint32_t id, const std::vector<base::variant::Variant>& args) const;

  // Pushes route from this view model's context.
  bool Navigate(const std::string& route, const base::variant::Variant& params = {});

 private:
  bool loading_shown_ = false;
};

}  // namespace framework
