#pragma once

// What the browser tests share: the program with the script driver, and a browser open as a modeless
// dialog so that a test can look at it between inputs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/dos_directory_browser.h"
#include "browse/mac_directory_browser.h"
#include "format/main_dialog.h"
#include "platform/user/user_input.h"
#include "support/program_fixture.h"

namespace duvo::browse::test {

class BrowserTest : public ::testing::Test {
  protected:
    static constexpr int kDisplayList = 150;  // of both browsers

    BrowserTest() : fixture(format::MainDialogShell()) {}
    void TearDown() override {
        if (fixture.program) fixture.program->Release();
    }

    // Every opener clears DialogReinitFlag first.
    user::Dialog& OpenModeless(const user::DialogTemplate& dialogTemplate, user::DialogProcedure procedure) {
        fixture.program->dialogReinitFlag = false;
        dialog = fixture.driver.CreateModeless(dialogTemplate, std::move(procedure), fixture.program->mainDialog);
        return *dialog;
    }
    user::Dialog& OpenDosDirectory(DosDirectoryState& state) {
        return OpenModeless(kDosDirectoryTemplate, [this, &state](user::Dialog& d, const user::Message& m) {
            return DO_DIR(*fixture.program, state, d, m);
        });
    }
    user::Dialog& OpenMacDirectory(MacDirectoryState& state) {
        return OpenModeless(kMacDirectoryTemplate, [this, &state](user::Dialog& d, const user::Message& m) {
            return DO_MACDIR(*fixture.program, state, d, m);
        });
    }
    void Do(const user::UserInput& input) {
        fixture.driver.Perform(*dialog, input);
        fixture.driver.DispatchPosted();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> items;
        for (int i = 0; i < dialog->ItemCount(kDisplayList); ++i) items.push_back(dialog->Item(kDisplayList, i));
        return items;
    }
    int IndexOf(const std::string& prefix) const { return dialog->FindPrefix(kDisplayList, prefix); }

    duvo::test::ProgramFixture fixture;
    user::Dialog* dialog = nullptr;
};

}  // namespace duvo::browse::test
