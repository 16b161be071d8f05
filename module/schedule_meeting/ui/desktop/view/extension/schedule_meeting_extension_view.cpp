#include "schedule_meeting/ui/desktop/view/extension/schedule_meeting_extension_view.h"

#include <QString>

#include "base/log/log.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/viewmodel/schedule_meeting_view_model_ids.h"
#include "ui/util/tr_qt_ui_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace vm = schedule_meeting_vm;

ScheduleMeetingExtensionView::ScheduleMeetingExtensionView(framework::module::IModuleRuntime* runtime)
    : HomeOptionExtensionBaseView(view_model_id::kScheduleMeetingViewModel, runtime) {}

ScheduleMeetingExtensionView::~ScheduleMeetingExtensionView() = default;

void ScheduleMeetingExtensionView::OnViewModelBound() {
  HomeOptionExtensionBaseView::OnViewModelBound();
  std::weak_ptr<ScheduleMeetingExtensionView> weak = WeakSelf(this);
  BindProperty(vm::kPropScheduleButton, [weak](const Variant& value) {
    std::shared_ptr<ScheduleMeetingExtensionView> self = weak.lock();
    if (!self) {
      TLOG(4) << "self is released";
      return;
    }
    self->SetOptionText(QString::fromStdString(value.Get("schedule_button_text").GetString()));
  });
}

void ScheduleMeetingExtensionView::BuildFrame(QWidget* frame) {
  HomeOptionExtensionBaseView::BuildFrame(frame);
  HomeOptionButton* button = GetOptionButton();
  if (!button || !frame || !frame->isAncestorOf(button)) return;
  button->SetIconPaths(":/images/schedule_meeting/home_icon_book_mousenormal",
                       ":/images/schedule_meeting/home_icon_book_mouseover",
                       ":/images/schedule_meeting/home_icon_book_mousedown");
  button->SetMenuPartVisible(false);
  TRQtUiUtil::SetupQss(button, ":/qss/schedule_meeting/home_option_button.qss");
}

void ScheduleMeetingExtensionView::OnOptionClicked() { SendCommand(vm::kCommandScheduleClick); }

}  // namespace schedule_meeting
