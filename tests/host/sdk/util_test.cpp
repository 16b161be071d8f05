/*
 * Tests the SDK utilities: MD5, URL and Base64 encoding, query-string building, URL redaction for
 * logs, cache-file writes, path joining, directory and copy helpers, environment-based directory
 * lookup, and web URL checks that read the portal host from the configuration service. Tests that
 * change environment variables or configuration put them back afterwards.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sdk/common/web_util.h"
#include "sdk/configure/configure_service.h"
#include "sdk/environment/environment.h"
#include "sdk/util/crypto_util.h"
#include "sdk/util/file_util.h"
#include "sdk/util/url_util.h"
#include "support/log_capture.h"

namespace {

using base::variant::Variant;

struct Md5Case {
  std::string input;
  const char* digest;
};

class Md5Test : public ::testing::TestWithParam<Md5Case> {};

// Both overloads must agree; the pointer-and-length form is what keeps the embedded NUL in the
// last case.
TEST_P(Md5Test, KnownVectors) {
  EXPECT_EQ(util::crypto::Md5(GetParam().input), GetParam().digest);
  EXPECT_EQ(util::crypto::Md5(GetParam().input.data(), GetParam().input.size()), GetParam().digest);
}

// RFC 1321 test suite, plus embedded NUL bytes that a C-string API would cut off.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Test,
    ::testing::Values(Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      Md5Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      Md5Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Md5Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      Md5Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                              "57edf4a22be3c955ac49da2e2107b67a"},
                      Md5Case{std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"}));

// A null pointer is read as no data whatever the length, giving the same digest as empty input.
TEST(Md5Test, NullDataIsTheEmptyDigest) {
  EXPECT_EQ(util::crypto::Md5(nullptr, 5), "d41d8cd98f00b204e9800998ecf8427e");
}

struct EncodeCase {
  const char* text;
  const char* form;
  const char* raw;
};

class UrlEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

// UrlEncode writes a space as '+' and RawUrlEncode writes it as %20. Both leave -_.~ and
// alphanumerics alone and percent-encode reserved characters and UTF-8 bytes, and UrlDecode
// accepts either form.
TEST_P(UrlEncodeTest, EncodesAndDecodesBack) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(util::crypto::UrlEncode(c.text), c.form);
  EXPECT_EQ(util::crypto::RawUrlEncode(c.text), c.raw);
  EXPECT_EQ(util::crypto::UrlDecode(c.form), c.text);
  EXPECT_EQ(util::crypto::UrlDecode(c.raw), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlEncodeTest,
    ::testing::Values(EncodeCase{"abc-_.~XYZ09", "abc-_.~XYZ09", "abc-_.~XYZ09"},
                      EncodeCase{"a b", "a+b", "a%20b"},
                      EncodeCase{"a+b&c=d/e?f#g", "a%2Bb%26c%3Dd%2Fe%3Ff%23g", "a%2Bb%26c%3Dd%2Fe%3Ff%23g"},
                      EncodeCase{"会议", "%E4%BC%9A%E8%AE%AE", "%E4%BC%9A%E8%AE%AE"},
                      EncodeCase{"https://x.test/a?b=1", "https%3A%2F%2Fx.test%2Fa%3Fb%3D1",
                                 "https%3A%2F%2Fx.test%2Fa%3Fb%3D1"}));

// A % not followed by two hex digits is kept literally rather than failing the decode.
TEST(UrlDecodeTest, MalformedEscapesStayAsWritten) {
  EXPECT_EQ(util::crypto::UrlDecode("100%zz"), "100%zz");
  EXPECT_EQ(util::crypto::UrlDecode("50%"), "50%");
}

// The input holds a NUL and 0xff, so its length is passed explicitly. A failed decode leaves the
// output string as it was.
TEST(Base64Test, RoundTripAndRejectsGarbage) {
  const std::string data("\x00\xff hello", 8);
  const std::string encoded = util::crypto::Base64Encode(data);
  EXPECT_EQ(encoded, "AP8gaGVsbG8=");
  std::string decoded;
  ASSERT_TRUE(util::crypto::Base64Decode(encoded, &decoded));
  EXPECT_EQ(decoded, data);
  decoded = "kept";
  EXPECT_FALSE(util::crypto::Base64Decode("not*base64", &decoded));
  EXPECT_EQ(decoded, "kept");
}

// Members are appended in key order after the existing query and before the fragment. A null
// member is skipped and a bool becomes true. Values use %20 rather than '+', so GetQueryParam
// gives back 'a b+c' exactly.
TEST(AppendQueryParamsTest, AppendsEncodedMembersAndKeepsQueryAndFragment) {
  Variant params = Variant::MakeMap();
  params.Set("lang", "en-us");
  params.Set("oe", true);
  params.Set("entry_from", 3);
  params.Set("redirect", "https://a.test/x?y=1&z=2");
  params.Set("skipped", Variant());
  EXPECT_EQ(util::url::AppendQueryParams("https://portal.test/p?from=app#top", params),
            "https://portal.test/p?from=app&entry_from=3&lang=en-us&oe=true&"
            "redirect=https%3A%2F%2Fa.test%2Fx%3Fy%3D1%26z%3D2#top");
  Variant one = Variant::MakeMap();
  one.Set("q", "a b+c");
  const std::string url = util::url::AppendQueryParams("https://portal.test/p", one);
  EXPECT_EQ(url, "https://portal.test/p?q=a%20b%2Bc");
  std::string value;
  ASSERT_TRUE(util::url::GetQueryParam(url, "q", &value));
  EXPECT_EQ(value, "a b+c");
  EXPECT_FALSE(util::url::GetQueryParam(url, "absent", &value));
}

// An empty URL, an unparseable URL and params that are not a map each return the URL unchanged and
// log one line, three in all.
TEST(AppendQueryParamsTest, BadInputReturnsTheUrlUnchanged) {
  tarvix_test::LogCapture log(1);
  Variant params = Variant::MakeMap();
  params.Set("a", 1);
  EXPECT_EQ(util::url::AppendQueryParams("", params), "");
  EXPECT_EQ(util::url::AppendQueryParams("http://[bad", params), "http://[bad");
  EXPECT_EQ(util::url::AppendQueryParams("https://x.test/", Variant("a=1")), "https://x.test/");
  EXPECT_EQ(log.Count("AppendQueryParams", 1), 3) << log.Dump();
}

// The query, fragment and user info are dropped; scheme, host, port and path stay.
TEST(UrlForLogTest, DropsWhatMayCarryCredentials) {
  const struct {
    const char* url;
    const char* shown;
  } kCases[] = {
      {"https://portal.test/p?token=tok-1&x=2", "https://portal.test/p"},
      {"https://user:pw@portal.test:8443/a/b#access_token=tok-2", "https://portal.test:8443/a/b"},
      {"http://127.0.0.1:9/", "http://127.0.0.1:9/"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(util::url::UrlForLog(c.url), c.shown) << c.url;
}

TEST(UrlForLogTest, TextsThatMayHoldAUrl) {
  const struct {
    const char* text;
    const char* shown;
  } kCases[] = {
      {"portal.example.com:8443", "portal.example.com:8443"},
      {"https://user:pw@portal.test/a?b=1", "https://portal.test/a"},
      {"user:pw@portal.test", "(19 characters withheld)"},
      {R"({"u":"https://p.test/w?t=1"})", "(28 characters withheld)"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(util::url::TextForLog(c.text), c.shown) << c.text;
}

// Each write replaces the whole file, even with zero bytes. The listing includes hidden files so
// that a leftover temporary would show. A missing parent directory fails with an error naming it.
TEST(CacheFileTest, WritesAndReplacesWholeFilesAndLeavesNothingElse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("cache.png").toStdString();
  auto read = [&path] {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
  };
  std::string error;
  ASSERT_TRUE(util::file::WriteCacheFile(path, std::string("first\0bytes", 11), &error)) << error;
  EXPECT_EQ(read(), std::string("first\0bytes", 11));
  ASSERT_TRUE(util::file::WriteCacheFile(path, "second", &error)) << error;
  EXPECT_EQ(read(), "second");
  ASSERT_TRUE(util::file::WriteCacheFile(path, "", &error)) << error;
  EXPECT_EQ(read(), "");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cache.png"}) << "no stray files";

  const std::string nowhere = dir.filePath("missing/cache.png").toStdString();
  EXPECT_FALSE(util::file::WriteCacheFile(nowhere, "x", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(util::file::WriteCacheFile("", "x", &error));
}

// Exactly one slash is placed between the parts, whatever slashes each side brings; an empty part
// yields the other one unchanged.
TEST(FilePathTest, JoinsWithOneSeparator) {
  EXPECT_EQ(util::file::MakeFilePath("/m/schedule_meeting", "Asset"), "/m/schedule_meeting/Asset");
  EXPECT_EQ(util::file::MakeFilePath("/m/", "Asset"), "/m/Asset");
  EXPECT_EQ(util::file::MakeFilePath("/m/", "/Asset"), "/m/Asset");
  EXPECT_EQ(util::file::MakeFilePath("/m", "/Asset"), "/m/Asset");
  EXPECT_EQ(util::file::MakeFilePath("", "a.ics"), "a.ics");
  EXPECT_EQ(util::file::MakeFilePath("/tmp", ""), "/tmp");
  EXPECT_EQ(util::file::MakeChildDirPath("/r", "raw"), "/r/raw");
}

// EnsureDirExist creates both levels of a/b. FileCopy overwrites an existing target, succeeds
// without change when copying a file onto itself, and fails for a missing source.
TEST(FileTest, ExistenceDirectoriesAndCopy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString();
  const std::string sub = util::file::MakeChildDirPath(root, "a/b");
  EXPECT_FALSE(util::file::IsDirExist(sub));
  ASSERT_TRUE(util::file::EnsureDirExist(sub));
  EXPECT_TRUE(util::file::IsDirExist(sub));
  EXPECT_FALSE(util::file::IsFileExist(sub));  // a directory is not a file

  const std::string src = util::file::MakeFilePath(sub, "m.ics");
  {
    QFile f(QString::fromStdString(src));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BEGIN:VCALENDAR\n");
  }
  EXPECT_TRUE(util::file::IsFileExist(src));
  const std::string dst = util::file::MakeFilePath(root, "copy.ics");
  {
    QFile f(QString::fromStdString(dst));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  ASSERT_TRUE(util::file::FileCopy(src, dst));  // replaces
  QFile copied(QString::fromStdString(dst));
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  EXPECT_EQ(copied.readAll(), QByteArray("BEGIN:VCALENDAR\n"));
  EXPECT_TRUE(util::file::FileCopy(src, src));  // onto itself: nothing to do, file kept
  EXPECT_TRUE(util::file::IsFileExist(src));

  tarvix_test::LogCapture log(1);
  EXPECT_FALSE(util::file::FileCopy(util::file::MakeFilePath(root, "none"), dst));
  EXPECT_FALSE(util::file::IsFileExist(""));
  EXPECT_FALSE(util::file::EnsureDirExist(""));
}

// A directory set in code wins over TARVIX_RESOURCE_DIR, which wins over resources beside the
// executable. Setting an empty string removes the override set in code.
TEST(EnvironmentTest, ResourceDirectoryOrder) {
  namespace env = tarvixsdk::utils::environment;
  const QByteArray saved = qgetenv("TARVIX_RESOURCE_DIR");
  qunsetenv("TARVIX_RESOURCE_DIR");
  EXPECT_EQ(env::GetResourceDirectory(), (QCoreApplication::applicationDirPath() + "/resources").toStdString());
  qputenv("TARVIX_RESOURCE_DIR", "/opt/tarvix/res");
  EXPECT_EQ(env::GetResourceDirectory(), "/opt/tarvix/res");
  env::SetResourceDirectory("/set/by/shell");
  EXPECT_EQ(env::GetResourceDirectory(), "/set/by/shell");
  env::SetResourceDirectory("");
  EXPECT_EQ(env::GetResourceDirectory(), "/opt/tarvix/res");
  if (saved.isEmpty()) {
    qunsetenv("TARVIX_RESOURCE_DIR");
  } else {
    qputenv("TARVIX_RESOURCE_DIR", saved);
  }
}

// A variable that is unset or empty falls back to the home directory joined with the given
// relative path.
TEST(EnvironmentTest, XdgBaseDirectoryFallsBackToTheHomeDirectory) {
  namespace env = tarvixsdk::utils::environment;
  const char* variable = "TARVIX_TEST_XDG_DIR";
  qputenv(variable, "/xdg/set");
  EXPECT_EQ(env::GetXdgBaseDirectory(variable, ".local/share"), "/xdg/set");
  qputenv(variable, "");  // an empty value counts as unset
  EXPECT_EQ(env::GetXdgBaseDirectory(variable, ".local/share"), (QDir::homePath() + "/.local/share").toStdString());
  qunsetenv(variable);
  EXPECT_EQ(env::GetXdgBaseDirectory(variable, ".config"), (QDir::homePath() + "/.config").toStdString());
}

// The path is XDG_CACHE_HOME/tarvix/tmp; it must exist after the call and have neither group nor
// other read permission.
TEST(EnvironmentTest, TempPathIsPrivateAndUnderTheCacheDir) {
  const std::string path = tarvixsdk::utils::environment::GetTarvixTempPath();
  EXPECT_EQ(QString::fromStdString(path), QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME")) + "/tarvix/tmp");
  EXPECT_TRUE(util::file::IsDirExist(path));
  EXPECT_EQ(QFile::permissions(QString::fromStdString(path)) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

}  // namespace

namespace {

class WebUrlTest : public ::testing::Test {
 protected:
  // Puts configuration in memory with a known portal host; TearDown calls UseMemory again so the
  // host set here stays within the test.
  void SetUp() override {
    tarvixsdk::QueryConfigureService()->UseMemory();
    tarvixsdk::QueryConfigureService()->SetString("web_portal_host", "portal.example.test");
  }
  void TearDown() override { tarvixsdk::QueryConfigureService()->UseMemory(); }
};

// Only http and https URLs with a host pass. Other schemes, a bare scheme, a relative path and
// empty text fail.
TEST_F(WebUrlTest, ValidUrls) {
  namespace web = tarvix_common::utils::web;
  EXPECT_TRUE(web::IsUrlValid("https://portal.example.test/user-center/webinar/schedule"));
  EXPECT_TRUE(web::IsUrlValid("http://127.0.0.1:8080/x"));
  EXPECT_FALSE(web::IsUrlValid("javascript:alert(1)"));
  EXPECT_FALSE(web::IsUrlValid("file:///etc/passwd"));
  EXPECT_FALSE(web::IsUrlValid("https://"));
  EXPECT_FALSE(web::IsUrlValid("/relative"));
  EXPECT_FALSE(web::IsUrlValid(""));
}

// A path-only URL gets https and the configured host, and an absolute https URL is left as it is.
// Another scheme, or a path with no host configured, gives an empty string.
TEST_F(WebUrlTest, RevisePathsOntoThePortalAndKeepTheirTail) {
  namespace web = tarvix_common::utils::web;
  EXPECT_EQ(web::ReviseWebUrl("/v2/share-image?meetingId="), "https://portal.example.test/v2/share-image?meetingId=");
  EXPECT_EQ(web::ReviseWebUrl("https://other.test/a?b=1"), "https://other.test/a?b=1");
  tarvix_test::LogCapture log(1);
  EXPECT_EQ(web::ReviseWebUrl("ftp://x.test/"), "");
  EXPECT_TRUE(log.Contains("ReviseWebUrl", 1));
  EXPECT_EQ(web::GetUserCenterMiddleLoginUrl(), "https://portal.example.test/user-center/middle-login");
  tarvixsdk::QueryConfigureService()->Remove("web_portal_host");
  EXPECT_EQ(web::ReviseWebUrl("/v2/share-image"), "");
}

}  // namespace
