#pragma once

namespace duvo::test {

// What the setup dialog's OK writes after a first run, in the order it writes it.
inline constexpr const char* kFirstSetupOk =
    "[OPTIONS]\nBeep=0\nKeepLabel=0\nDetectOldFormat=1\nDetectNonDOS=1\nKeepSerial=0\nIncrementSerial=0\n"
    "VerifyLevel2=0\nNoPrompt=0\nRetry=5\n\n"
    "[SETUP]\nLog=0\nDMFGAP=16\n\n"
    "[CUSTOM]\nBootFromC=0\nBootmsg1=B o o t i n g  S y s t e m . . .~^\n"
    "Bootmsg2=Non-system disk or boot error,~^^Replace disk and re-boot.~^\n\n"
    "[COPY]\nIgnoreErrors=0\n";

}  // namespace duvo::test
