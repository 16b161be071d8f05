/*
 * Tests the model that keeps a list of dialog cards (picture cards and simple alerts). The tests
 * cover which pushed cards it accepts, how it fills in and orders them, how taking them empties
 * the list, and how a stored setting feeds the same list. Each test gets a fresh model over an
 * in-memory settings store. The model is subscribed to the info-changed event, so pushes can be
 * checked against what subscribers saw. Every request goes through Call with a call id, an input
 * and an optional output.
 */
#include "schedule_meeting/model/after_schedule_dialog_model.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/configure/configure_service.h"
#include "support/log_capture.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using tarvix_test::LogCapture;
namespace call = after_schedule_dialog_call;
namespace key = after_schedule_dialog_key;

// Builds a picture card without a dialog_style key, so this is what a plain push looks like. The
// push test shows the model filling in kDialogStylePicture. taskId is read back unchanged after a
// push.
Variant PictureCard(const std::string& background, int popup_type = 0, int sort = 0) {
  return Variant::Map{{"open_url", "https://portal.example.com/promo?id=1"},
                      {"background_url", background},
                      {"popup_type", popup_type},
                      {"sort", sort},
                      {"reportData", Variant::Array{Variant::Map{{"field", "f"}, {"value", "v"}}}},
                      {"taskId", "t-1"}};
}

class AfterScheduleDialogModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is switched to memory before Init, so the model's first read of the setting sees
    // an empty store and not whatever an earlier test left there.
    settings_->UseMemory();
    model_->Init();
    model_->Subscribe(after_schedule_dialog_event::kDialogInfoChanged, this,
                      [this](const Variant& data) { changes_.push_back(data); });
  }
  void TearDown() override {
    // UnInit comes first, so the model is detached before the store is cleared for the next test.
    model_->UnInit();
    settings_->UseMemory();
  }

  Variant Cards() {
    Variant output;
    // A refused query fails the test without stopping it. The cards list sits under key::kCards in
    // the output.
    EXPECT_TRUE(model_->Call(call::kQueryDialogInfo, Variant(), &output));
    return output.Get(key::kCards);
  }

  tarvixsdk::ConfigureService* settings_ = tarvixsdk::QueryConfigureService();
  // Fixture fields are set before SetUp runs, so settings_ is already the configure service when
  // SetUp switches it to memory.
  std::shared_ptr<AfterScheduleDialogModel> model_ = std::make_shared<AfterScheduleDialogModel>();
  std::vector<Variant> changes_;
};

TEST_F(AfterScheduleDialogModelTest, ValidatePushInfo) {
  struct Case {
    const char* open_url;
    const char* background_url;
    bool valid;
  };
  // Valid pairs are a png background, or an uppercase PAG extension followed by a query string
  // with an empty open_url. Refused pairs are a jpg, an empty or relative background, and an
  // open_url that uses a javascript: scheme or has no scheme at all.
  for (const Case& c : {Case{"https://p.example.com/go", "https://cdn.example.com/card.png", true},
                        Case{"", "https://cdn.example.com/anim.PAG?v=2", true},
                        Case{"https://p.example.com/go", "https://cdn.example.com/card.jpg", false},
                        Case{"https://p.example.com/go", "", false},
                        Case{"https://p.example.com/go", "/card.png", false},
                        Case{"javascript:open()", "https://cdn.example.com/card.png", false},
                        Case{"p.example.com/go", "https://cdn.example.com/card.png", false}}) {
    Variant output;
    EXPECT_TRUE(model_->Call(call::kValidatePushInfo,
                             Variant::Map{{"open_url", c.open_url}, {"background_url", c.background_url}}, &output));
    // The answer is a map holding only ret_param, true or false.
    EXPECT_EQ(output, Variant(Variant::Map{{"ret_param", c.valid}})) << c.open_url << " " << c.background_url;
  }
}

TEST_F(AfterScheduleDialogModelTest, ValidatePushInfoNeedsAMap) {
  LogCapture log;
  Variant output("untouched");
  // A bare string is refused before anything is written, so output keeps its sentinel and one
  // "params is not map." line is logged at level 1.
  EXPECT_FALSE(model_->Call(call::kValidatePushInfo, Variant("https://cdn.example.com/card.png"), &output));
  EXPECT_EQ(output, Variant("untouched"));
  EXPECT_TRUE(log.Contains("params is not map.", 1));
}

TEST_F(AfterScheduleDialogModelTest, PushKeepsValidCardsInOrder) {
  const Variant alert = Variant::Map{{"dialog_style", kDialogStyleSimpleAlert}, {"title", "Done"}, {"popup_type", 1}};
  // Seven inputs, four of them refused: the gif card for its extension, the simple alert with no
  // title, style 9, and the plain string. ret_param counts the three that are kept.
  const Variant cards = Variant::Array{PictureCard("https://cdn.example.com/b.png", 2, 0),
                                       PictureCard("https://cdn.example.com/a.pag", 0, 5),
                                       PictureCard("https://cdn.example.com/bad.gif"),
                                       Variant::Map{{"dialog_style", kDialogStyleSimpleAlert}},
                                       Variant::Map{{"dialog_style", 9}, {"title", "?"}},
                                       Variant("not a card"),
                                       alert};
  Variant output;
  EXPECT_TRUE(model_->Call(call::kPushDialogInfo, Variant::Map{{"cards", cards}}, &output));
  EXPECT_EQ(output, Variant(Variant::Map{{"ret_param", 3}}));

  const Variant kept = Cards();
  // The expected order is the sort-5 pag card, then the alert, then the sort-0 png card, so the
  // pushed order is not kept as is.
  ASSERT_EQ(kept.Size(), 3u);
  EXPECT_EQ(kept.At(0).Get("background_url").GetString(), "https://cdn.example.com/a.pag");
  // background_type is taken from the extension of background_url.
  EXPECT_EQ(kept.At(0).Get("background_type").GetString(), "pag");
  EXPECT_EQ(kept.At(0).Get("dialog_style").GetInt32(), kDialogStylePicture);
  // With a default of true, this passes only when isCountDown is present and false.
  EXPECT_FALSE(kept.At(0).Get("isCountDown").GetBoolean(true));
  EXPECT_EQ(kept.At(0).Get("taskId").GetString(), "t-1");  // passed through
  EXPECT_EQ(kept.At(1).Get("title").GetString(), "Done");
  EXPECT_EQ(kept.At(2).Get("background_type").GetString(), "png");
  // A push of several cards raises a single change event, and that event carries the full kept
  // list.
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].Get(key::kCards), kept);
}

TEST_F(AfterScheduleDialogModelTest, TakenCardsAreShownOnce) {
  // A single card map, not wrapped in a cards list, is also accepted, and a nullptr output is
  // allowed.
  EXPECT_TRUE(model_->Call(call::kPushDialogInfo, PictureCard("https://cdn.example.com/a.png"), nullptr));
  Variant taken;
  EXPECT_TRUE(model_->Call(call::kTakeDialogInfo, Variant(), &taken));
  EXPECT_EQ(taken.Get(key::kCards).Size(), 1u);
  // Taking drains the list, so a later query finds nothing.
  EXPECT_EQ(Cards().Size(), 0u);
}

TEST_F(AfterScheduleDialogModelTest, PushNeedsACardOrAList) {
  LogCapture log;
  EXPECT_FALSE(model_->Call(call::kPushDialogInfo, Variant(7), nullptr));
  EXPECT_TRUE(log.Contains("params is not map.", 1));
  // A refused push raises no change event.
  EXPECT_TRUE(changes_.empty());
}

TEST_F(AfterScheduleDialogModelTest, SettingFeedsTheCards) {
  const Variant list = Variant::Array{PictureCard("https://cdn.example.com/a.png")};
  // The setting may hold the list as JSON text or, as below, as a Variant array; either one feeds
  // the cards returned by the query.
  settings_->SetString(key::kDialogInfoSetting, list.ToString());
  EXPECT_EQ(Cards().Size(), 1u);
  settings_->SetValue(key::kDialogInfoSetting, Variant::Array{PictureCard("https://cdn.example.com/a.png"),
                                                              PictureCard("https://cdn.example.com/b.png")});
  EXPECT_EQ(Cards().Size(), 2u);
  {
    LogCapture log;
    settings_->SetString(key::kDialogInfoSetting, "[{");
    // Unparsable text is logged at level 3 and the last good list of two stays.
    EXPECT_TRUE(log.Contains("parse json failed: ", 3));
    EXPECT_EQ(Cards().Size(), 2u);
  }
  settings_->Remove(key::kDialogInfoSetting);
  // Removing the setting empties the list.
  EXPECT_EQ(Cards().Size(), 0u);

  // Read at start too.
  model_->UnInit();
  // The setting is written while no model is listening, so the new model can only see it by
  // reading it during Init.
  settings_->SetString(key::kDialogInfoSetting, list.ToString());
  model_ = std::make_shared<AfterScheduleDialogModel>();
  model_->Init();
  EXPECT_EQ(Cards().Size(), 1u);
}

}  // namespace
}  // namespace schedule_meeting
