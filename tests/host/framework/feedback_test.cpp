/*
 * Checks the UI feedback paths of a StatefulViewModel against a RecordingHost, which stores every
 * alert, toast, loading indicator and web page request. The tests cover alerts built with
 * AlertBuilder, when their answer callback may run, toast defaults and loading cleanup on
 * destruction. They also cover localized strings with positional formatting, and web page opening
 * with and without the default opener. host_ is declared before vm_, so it is constructed first
 * and destroyed last.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/resource/resource.h"
#include "framework/tarvix/web_page.h"
#include "framework/viewmodel/stateful_view_model.h"
#include "support/recording_host.h"

namespace {

using base::variant::Variant;

// One recorded invocation of an alert's answer callback.
struct Answer {
  uint32_t alert_id;
  int button;
  Variant data;
};

class FeedbackTest : public ::testing::Test {
 protected:
  tarvix_test::RecordingHost host_;
  std::shared_ptr<framework::StatefulViewModel> vm_ = std::make_shared<framework::StatefulViewModel>();
};

TEST_F(FeedbackTest, AlertIsShownWithItsSettingsAndAnsweredOnce) {
  std::vector<Answer> answers;
  // Show registers and displays in one step and returns the id that both the host and the callback
  // use.
  const uint32_t id = framework::UIViewModel::AlertBuilder(vm_.get())
                          .SetType(1)
                          .SetTitle("Bind your account")
                          .SetContent("content")
                          .SetPositiveText("Bind")
                          .SetNegativeText("Cancel")
                          .SetPositiveColor("FF3c33")
                          .SetPriority(75000)
                          .SetAutoDismiss(true)
                          .SetTopMost(true)
                          .SetParams(Variant(Variant::Map{{"meeting_id", Variant(uint64_t{5})}}))
                          .SetInteractiveFunc([&](uint32_t alert_id, int button, const Variant& data) {
                            answers.push_back({alert_id, button, data});
                          })
                          .Show();
  ASSERT_NE(host_.LastAlert(), nullptr);
  const framework::AlertRequest& shown = *host_.LastAlert();
  EXPECT_EQ(shown.alert_id, id);
  EXPECT_EQ(shown.type, 1);
  EXPECT_EQ(shown.title, "Bind your account");
  EXPECT_EQ(shown.positive_text, "Bind");
  EXPECT_EQ(shown.negative_text, "Cancel");
  EXPECT_EQ(shown.positive_color, "FF3c33");
  EXPECT_EQ(shown.priority, 75000);
  EXPECT_TRUE(shown.top_most);
  EXPECT_EQ(shown.params.Get("meeting_id").GetUint64(), 5u);
  EXPECT_EQ(shown.context.id, vm_->context().id);

  // The callback gets 2 for the positive button along with the data the host passed. A second
  // press returns false and does not call it again, so each alert is answered at most once.
  EXPECT_TRUE(host_.PressLastAlertButton(framework::kAlertButtonPositive, Variant("checked")));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].alert_id, id);
  EXPECT_EQ(answers[0].button, 2);
  EXPECT_EQ(answers[0].data, Variant("checked"));
  EXPECT_FALSE(host_.PressLastAlertButton(framework::kAlertButtonNegative)) << "answered already";
  EXPECT_EQ(answers.size(), 1u);
}

// Create registers the alert without showing it, and ShowAlert shows it later. After DisposeAlert
// the host is told, a press is refused, the callback never runs and ShowAlert returns false.
TEST_F(FeedbackTest, CreatedAlertShowsOnlyWhenAskedAndDisposedOneIsNeverAnswered) {
  int answers = 0;
  const uint32_t id = framework::UIViewModel::AlertBuilder(vm_.get())
                          .SetTitle("t")
                          .SetInteractiveFunc([&](uint32_t, int, const Variant&) { ++answers; })
                          .Create();
  EXPECT_TRUE(host_.alerts().empty());
  EXPECT_TRUE(vm_->ShowAlert(id));
  ASSERT_EQ(host_.alerts().size(), 1u);
  vm_->DisposeAlert(id);
  EXPECT_EQ(host_.disposed_alerts(), std::vector<uint32_t>{id});
  EXPECT_FALSE(host_.PressAlertButton(id, framework::kAlertButtonPositive));
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(vm_->ShowAlert(id));
}

// The host still accepts the press, but the callback is not run once its view model is gone.
TEST_F(FeedbackTest, AlertAnsweredAfterItsViewModelIsGoneDoesNothing) {
  bool called = false;
  framework::UIViewModel::AlertBuilder(vm_.get())
      .SetInteractiveFunc([&](uint32_t, int, const Variant&) { called = true; })
      .Show();
  vm_.reset();
  EXPECT_TRUE(host_.PressLastAlertButton(framework::kAlertButtonPositive));
  EXPECT_FALSE(called);
}

// Without a duration a toast gets 2000 ms; the third argument sets its type.
TEST_F(FeedbackTest, ToastsAndLoadingIndicators) {
  vm_->ShowToast("Network unavailable");
  vm_->ShowToast("Saved", 3000, 1);
  ASSERT_EQ(host_.toasts().size(), 2u);
  EXPECT_EQ(host_.toasts()[0].duration_ms, 2000);
  EXPECT_EQ(host_.toasts()[1].type, 1);
  EXPECT_EQ(host_.LastToastText(), "Saved");

  // Hiding with nothing shown makes no host call. The indicator is keyed by the view model's
  // context id, and destroying the view model hides it.
  vm_->DisposeLoading();
  EXPECT_EQ(host_.loading_hidden_count(), 0) << "nothing shown, nothing to hide";
  vm_->ShowLoading("loading");
  EXPECT_EQ(host_.visible_loadings(), std::vector<uint64_t>{vm_->context().id});
  vm_.reset();
  EXPECT_EQ(host_.loading_hidden_count(), 1) << "the view model's end hides its indicator";
  EXPECT_TRUE(host_.visible_loadings().empty());
}

TEST_F(FeedbackTest, TextsComeFromTheTableAndFormatPositionally) {
  // The lookup returns one template and reports failure for any other id. FormatString fills {0}
  // and {1} with the variants in order, so 300 and "card" give "Up to 300 participants (card)". A
  // missing id comes back as its eight-digit hex form in brackets.
  framework::Resource::GetInstance()->SetStringLookup([](uint32_t id, std::string* text) {
    if (id == 0xA65BAEF6u) *text = "Up to {0} participants ({1})";
    return id == 0xA65BAEF6u;
  });
  EXPECT_EQ(vm_->GetLocalizedString(0xA65BAEF6u), "Up to {0} participants ({1})");
  EXPECT_EQ(vm_->FormatString(0xA65BAEF6u, {Variant(300), Variant("card")}), "Up to 300 participants (card)");
  EXPECT_EQ(vm_->GetAssetLocalizedString(0x00000001u), "[0x00000001]");
  framework::Resource::GetInstance()->SetStringLookup(nullptr);
}

TEST_F(FeedbackTest, WebPagesAreRecordedAndTheDefaultOpenerOnlyTakesWebUrls) {
  Variant params;
  params.Set("wv_ui_style", Variant(0));
  // The recording host's opener accepts the page and keeps both the params and the flag.
  EXPECT_TRUE(tarvix::OpenWebPage("https://portal.example/v2/webinar-setting/guest?mid=1", vm_->context(), true, params));
  ASSERT_EQ(host_.opened_web_pages().size(), 1u);
  EXPECT_EQ(host_.opened_web_pages()[0].params, params);
  EXPECT_TRUE(host_.opened_web_pages()[0].flag);

  // With the default opener, the local file address and the web address both return false; the
  // message gives the lack of a desktop offscreen as the reason for the web one. Both are still
  // recorded, while the empty url is neither opened nor recorded, which leaves the count at 3.
  tarvix::SetWebPageOpener(nullptr);
  EXPECT_FALSE(tarvix::OpenWebPage("file:///etc/passwd", vm_->context(), false));
  EXPECT_FALSE(tarvix::OpenWebPage("https://portal.example/", vm_->context(), false)) << "no desktop offscreen";
  EXPECT_FALSE(tarvix::OpenWebPage("", vm_->context(), false));
  EXPECT_EQ(host_.opened_web_pages().size(), 3u) << "an empty url is not a request";
}

}  // namespace
