// The addresses the program opens (the new edition of a version file, the two site buttons): one
// rule for both, and a box that tells the user when an address is not opened.
#include <gtest/gtest.h>

#include "jaws/version_check.h"
#include "tests/unit/wizard_fixture.h"

namespace zebo {
namespace {

// The refusal box reads this head, then the address, a line break and one of the three reasons
// below.
const std::string kNotOpened = "L'adresse n'a pas \xE9t\xE9 ouverte : ";
const std::string kNotWeb =
    "Seules les adresses web commen\xE7"
    "ant par http://, https:// ou www. sont ouvertes.";
const std::string kUnsafe =
    "Une adresse web ne contient ni espace, ni guillemet, ni caract\xE8re de contr\xF4le.";
const std::string kNoHandler = "Aucun programme n'a pu l'ouvrir.";

TEST(WebAddress, AcceptedForms) {
  const struct {
    const char* address;
    const char* opened;  // empty: refused
    AddressRefusal why;
  } cases[] = {
      {"http://example.org/a?b=1", "http://example.org/a?b=1", AddressRefusal::None},
      {"HTTPS://Example.org", "HTTPS://Example.org", AddressRefusal::None},
      {"www.exemple.fr/scripts", "http://www.exemple.fr/scripts", AddressRefusal::None},
      {"WWW.Exemple.fr", "http://WWW.Exemple.fr", AddressRefusal::None},
      {"www.", "", AddressRefusal::NotWeb},
      {"http://", "", AddressRefusal::NotWeb},
      {"exemple.fr", "", AddressRefusal::NotWeb},
      {"C:\\Windows\\System32\\calc.exe", "", AddressRefusal::NotWeb},
      {"file:///C:/x.exe", "", AddressRefusal::NotWeb},
      {"\\\\server\\share\\setup.exe", "", AddressRefusal::NotWeb},
      {"", "", AddressRefusal::NotWeb},
      {"http://a b", "", AddressRefusal::Unsafe},
      {"www.a\"b", "", AddressRefusal::Unsafe},
      {"https://a\tb", "", AddressRefusal::Unsafe},
  };
  for (const auto& c : cases) {
    // why is reset before each call, so a None case also shows that the call reports None for an
    // accepted address.
    AddressRefusal why = AddressRefusal::None;
    EXPECT_EQ(WebAddressToOpen(c.address, &why), c.opened) << c.address;
    EXPECT_EQ(why, c.why) << c.address;
  }
}

// The version file body is served at the key built from VersionUrl, the lower-cased application
// name and the version; its New Date is later than info.Date, so the check offers the new edition
// named by the address.
struct VersionFixture {
  VersionFixture() {
    info.ApplicationName = "NotePad";
    info.ApplicationVersion = "5.1";
    info.VersionUrl = "http://127.0.0.1/zebo";
    info.Date = 1330596000;  // 01/03/2012 10:00
  }
  bool Check(const std::string& address) {
    fp.network.bodies["http://127.0.0.1/zebo/notepad-5.1.vzbVZB"] =
        "Name New Version=" + address + "\nNew Date=01/03/2013 10:00\n";
    // The single Yes answers the question about the new edition, so the address is then opened or
    // refused.
    fp.ui.answers = {MessageAnswer::Yes};
    return CheckForNewVersion(core, info, state, false);
  }
  fake::FakePlatform fp;
  Core core{fp.platform};
  PackageInfo info;
  VersionCheckState state;
};

// After Yes, an address that is not opened is told in a box, with the reason; the program stays.
TEST(WebAddress, TheVersionCheckTellsWhyTheNewEditionIsNotOpened) {
  // canOpen false makes the shell open nothing, which gives the "no program" reason; an empty
  // reason means the address was opened.
  const struct {
    const char* address;
    bool canOpen;
    const char* opened;
    std::string reason;  // empty: opened
  } cases[] = {
      {"https://example.org/new", true, "https://example.org/new", ""},
      {"www.example.org/new", true, "http://www.example.org/new", ""},
      {"C:\\Windows\\System32\\calc.exe", true, "", kNotWeb},
      {"http://a b", true, "", kUnsafe},
      {"https://example.org/new", false, "", kNoHandler},
  };
  for (const auto& c : cases) {
    VersionFixture f;
    f.fp.shell.canOpen = c.canOpen;
    // CheckForNewVersion returns true only when the address was actually opened.
    EXPECT_EQ(f.Check(c.address), c.reason.empty()) << c.address;
    // c.opened[0] is false for an empty string, so a refused case expects the shell to have opened
    // nothing.
    EXPECT_EQ(f.fp.shell.opened,
              (c.opened[0] ? std::vector<std::string>{c.opened} : std::vector<std::string>{}))
        << c.address;
    if (c.reason.empty()) {
      EXPECT_EQ(f.fp.ui.messages.size(), 1u) << c.address;  // the question alone
      continue;
    }
    // A refusal adds one error box after the question, with the address exactly as the version
    // file gave it.
    ASSERT_EQ(f.fp.ui.messages.size(), 2u) << c.address;
    EXPECT_EQ(f.fp.ui.messages[1].title, "Erreur");
    EXPECT_EQ(f.fp.ui.messages[1].text, kNotOpened + c.address + "\n" + c.reason);
  }
}

// Reuses the wizard fixture unchanged.
class SiteButtons : public testing::WizardTest {};

TEST_F(SiteButtons, OpenWebAddressesAndTellWhyOthersAreNot) {
  app.package.info.AuthorSite = "www.auteur.fr";
  app.package.info.ApplicationSite = "calc.exe";
  Start();
  // Boxes from the start-up are cleared so that only the clicks' boxes are counted.
  fake.ui.messages.clear();
  Click(AuthorSiteButtonG);
  EXPECT_EQ(fake.shell.opened, std::vector<std::string>{"http://www.auteur.fr"});
  EXPECT_TRUE(fake.ui.messages.empty());
  Click(ApplicationSiteButtonG);
  // The refused address adds nothing to the opened list, only the error box and a log line.
  EXPECT_EQ(fake.shell.opened.size(), 1u);
  ASSERT_EQ(fake.ui.messages.size(), 1u);
  EXPECT_EQ(fake.ui.messages[0].title, "Erreur");
  EXPECT_EQ(fake.ui.messages[0].text, kNotOpened + "calc.exe\n" + kNotWeb);
  EXPECT_EQ(Log().back(), "! Not opened, not an http or https address : calc.exe");
}

}  // namespace
}  // namespace zebo
