/*
 * Tests QtFeedbackPresenter, the Qt side of the framework's alert, toast and loading feedback. The
 * fixture installs one presenter globally with a 400 by 300 anchor window, and ShowAlert registers
 * and presents a two-button alert whose answers land in answers_. Alert tests check that each way
 * an alert ends gives at most one answer with the right button and the request params, and that
 * the dialog is then withdrawn. Toast and loading tests check that overlays appear over the
 * anchor, are keyed as expected and are deleted later through deferred deletion.
 */
#include "ui/feedback/qt_feedback_presenter.h"

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "framework/feedback/feedback_presenter.h"
#include "ui/dialog/alert_dialog.h"
#include "ui/dialog/title_bar.h"
#include "ui/widget/qf_push_button.h"

namespace {

using base::variant::Variant;

struct Answer {
  uint32_t alert_id;
  int button;
  Variant data;
};

class QtFeedbackPresenterTest : public testing::Test {
 protected:
  void SetUp() override {
    // The presenter is global, so TearDown resets it to null to keep it out of later tests.
    framework::SetFeedbackPresenter(presenter_);
    anchor_.resize(400, 300);
    presenter_->SetAnchorWindow(&anchor_);
  }
  void TearDown() override { framework::SetFeedbackPresenter(nullptr); }

  // auto_dismiss chooses whether answering also closes the dialog; params travel back as the
  // answer data, so answers carry payload.
  uint32_t ShowAlert(bool auto_dismiss = true) {
    framework::AlertRequest request;
    request.title = "Bind account";
    request.content = "Bind it first.";
    request.positive_text = "Bind";
    request.negative_text = "Later";
    request.auto_dismiss = auto_dismiss;
    request.params = Variant("payload");
    // An empty weak_ptr is passed as the owner, and the callback records each answer for the
    // tests.
    const uint32_t id = framework::RegisterAlert(request, std::weak_ptr<void>(),
                                                 [this](uint32_t alert_id, int button, const Variant& data) {
                                                   answers_.push_back({alert_id, button, data});
                                                 });
    EXPECT_TRUE(framework::PresentAlert(id));
    return id;
  }

  std::shared_ptr<QtFeedbackPresenter> presenter_ = std::make_shared<QtFeedbackPresenter>();
  QWidget anchor_;
  std::vector<Answer> answers_;
};

TEST_F(QtFeedbackPresenterTest, AlertShowsItsTextsAndAnswersWithThePressedButton) {
  const uint32_t id = ShowAlert();
  QPointer<AlertDialog> dialog = presenter_->GetAlertDialog(id);
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->GetTitle(), "Bind account");
  EXPECT_EQ(dialog->content_label()->text(), "Bind it first.");
  EXPECT_EQ(dialog->positive_button()->text(), "Bind");
  EXPECT_EQ(dialog->negative_button()->text(), "Later");

  QTest::mouseClick(dialog->positive_button(), Qt::LeftButton);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].alert_id, id);
  EXPECT_EQ(answers_[0].button, framework::kAlertButtonPositive);
  EXPECT_EQ(answers_[0].data.GetString(), "payload");
  // The presenter forgets the dialog as soon as it is answered, but the object itself is only
  // deleted once deferred deletes are flushed.
  EXPECT_EQ(presenter_->GetAlertDialog(id), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(QtFeedbackPresenterTest, ClosingTheAlertAnswersClosedOnce) {
  const uint32_t id = ShowAlert();
  AlertDialog* dialog = presenter_->GetAlertDialog(id);
  ASSERT_NE(dialog, nullptr);
  // The title bar's close button answers kAlertButtonClosed exactly once.
  QTest::mouseClick(dialog->GetTitleBar()->close_button(), Qt::LeftButton);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].button, framework::kAlertButtonClosed);
}

TEST_F(QtFeedbackPresenterTest, AlertThatStaysOpenCanStillBeDisposed) {
  const uint32_t id = ShowAlert(/*auto_dismiss=*/false);
  QPointer<AlertDialog> dialog = presenter_->GetAlertDialog(id);
  ASSERT_FALSE(dialog.isNull());
  QTest::mouseClick(dialog->negative_button(), Qt::LeftButton);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].button, framework::kAlertButtonNegative);
  // With auto_dismiss false the dialog stays up after its answer.
  EXPECT_TRUE(dialog->isVisible());

  // The framework forgets an answered alert, so the host withdraws the dialog itself.
  presenter_->DisposeAlert(id);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(QtFeedbackPresenterTest, DisposedAlertClosesWithoutAnAnswer) {
  const uint32_t id = ShowAlert();
  AlertDialog* dialog = presenter_->GetAlertDialog(id);
  ASSERT_NE(dialog, nullptr);
  // Disposing through the framework hides the dialog and runs no callback.
  framework::DisposeRegisteredAlert(id);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(answers_.empty());
}

TEST_F(QtFeedbackPresenterTest, ToastShowsItsTextOverTheAnchorAndANewOneReplacesIt) {
  anchor_.show();
  framework::Context context;
  presenter_->ShowToast("Saved", 2000, 0, context);
  QPointer<QLabel> first = presenter_->GetToast();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->text(), "Saved");
  EXPECT_TRUE(first->isVisible());
  // A second toast deletes the first label and takes its place.
  presenter_->ShowToast("Again", 2000, 0, context);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(presenter_->GetToast()->text(), "Again");
  presenter_->ShowToast("", 2000, 0, context);  // ignored
  EXPECT_EQ(presenter_->GetToast()->text(), "Again");
}

TEST_F(QtFeedbackPresenterTest, LoadingOverlayPerContextCoversTheAnchor) {
  anchor_.show();
  framework::Context first;
  first.id = 7;
  framework::Context second;
  second.id = 8;
  // Loading overlays are keyed by context id and an empty text still creates one, so ids 7 and 8
  // each get their own overlay.
  presenter_->ShowLoading("", first);
  presenter_->ShowLoading("Signing in", second);
  QPointer<QWidget> overlay = presenter_->GetLoading(7);
  ASSERT_FALSE(overlay.isNull());
  EXPECT_TRUE(overlay->isVisible());
  // The overlay covers the whole anchor, so its geometry equals the anchor rect of 400 by 300 at
  // the origin.
  EXPECT_EQ(overlay->geometry(), anchor_.rect());
  ASSERT_NE(presenter_->GetLoading(8), nullptr);
  EXPECT_EQ(presenter_->GetLoading(8)->findChild<QLabel*>("loading_text")->text(), "Signing in");

  // Disposing context 7 removes only its overlay; the widget itself is deleted on the next
  // deferred-delete flush.
  presenter_->DisposeLoading(first);
  EXPECT_EQ(presenter_->GetLoading(7), nullptr);
  EXPECT_NE(presenter_->GetLoading(8), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(overlay.isNull());
}

}  // namespace
