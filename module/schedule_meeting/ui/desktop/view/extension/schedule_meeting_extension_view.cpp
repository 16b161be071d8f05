/*
 * Draws the home page's schedule button. Once the view model is bound, each update of the
 * schedule-button property sets the button's text and its icon and text layout. Building the frame
 * gives the button its icon set and style sheet, and a click sends the schedule command to the
 * view model.
 */
#include "schedule_meeting/ui/desktop/view/extension/schedule_meeting_extension_view.h"

#include <QString>
#include <string>

#include "base/log/log.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/viewmodel/schedule_meeting_view_model_ids.h"
#include "ui/util/tr_qt_ui_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace vm = schedule_meeting_vm;

namespace {

// Lays out the button's icon and text as the home page's style asks.
void ApplyUiStyle(HomeOptionButton* button, const std::string& style) {
  // Compact shows only the icon and moves the text into the tooltip; wide puts the text beside the
  // icon; any other style, an unknown one included, puts the text under the icon with no tooltip.
  if (style == vm::kUiStyleCompact) {
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Reads the text set just before, since the property callback calls SetOptionText ahead of
    // ApplyUiStyle.
    button->setToolTip(button->text());
  } else if (style == vm::kUiStyleWide) {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setToolTip(QString());
  } else {
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setToolTip(QString());
  }
}

}  // namespace

ScheduleMeetingExtensionView::ScheduleMeetingExtensionView(framework::module::IModuleRuntime* runtime)
    : HomeOptionExtensionBaseView(view_model_id::kScheduleMeetingViewModel, runtime) {}

ScheduleMeetingExtensionView::~ScheduleMeetingExtensionView() = default;

void ScheduleMeetingExtensionView::OnViewModelBound() {
  HomeOptionExtensionBaseView::OnViewModelBound();
  // The callback holds only a weak reference, so a property update after the view is gone is
  // logged and dropped.
  std::weak_ptr<ScheduleMeetingExtensionView> weak = WeakSelf(this);
  BindProperty(vm::kPropScheduleButton, [weak](const Variant& value) {
    std::shared_ptr<ScheduleMeetingExtensionView> self = weak.lock();
    if (!self) {
      TLOG(4) << "self is released";
      return;
    }
    self->SetOptionText(QString::fromStdString(value.Get("schedule_button_text").GetString()));
    if (HomeOptionButton* button = self->GetOptionButton()) {
      // A missing style member falls back to kUiStyleNormal, which the final branch of
      // ApplyUiStyle handles.
      ApplyUiStyle(button, value.Get(vm::kButtonUiStyle).Get(vm::kUiStyleKey).GetString(vm::kUiStyleNormal));
    }
  });
}

void ScheduleMeetingExtensionView::BuildFrame(QWidget* frame) {
  HomeOptionExtensionBaseView::BuildFrame(frame);
  HomeOptionButton* button = GetOptionButton();
  // Skips the customisation when the base frame made no button or placed it outside this frame.
  if (!button || !frame || !frame->isAncestorOf(button)) return;
  button->SetIconPaths(":/images/schedule_meeting/home_icon_book_mousenormal",
                       ":/images/schedule_meeting/home_icon_book_mouseover",
                       ":/images/schedule_meeting/home_icon_book_mousedown");
  button->SetMenuPartVisible(false);
  TRQtUiUtil::SetupQss(button, ":/qss/schedule_meeting/home_option_button.qss");
}

void ScheduleMeetingExtensionView::OnOptionClicked() { SendCommand(vm::kCommandScheduleClick); }

}  // namespace schedule_meeting
