// A settings file as start-up reads it, then one key written into it as a dialog's OK writes one.
#include <cstdint>

#include "fuzz_home.h"
#include "platform/kernel/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duvo;
    const std::filesystem::path file = fuzz::FuzzHome() / "DUV4W.INI";
    fuzz::WriteInput(file, data, size);
    kernel::ProfileFile profile(file);
    for (const char* section : {"SETUP", "OPTIONS", "COPY", "MANUAL", "CUSTOM", ""}) {
        profile.HasSection(section);
        profile.GetInt(section, "Retry", 3);
        profile.GetString(section, "VolumeLabel", "", 12);
    }
    profile.WriteInt("OPTIONS", "Retry", 5);
    profile.DeleteSection("COPY");
    return 0;
}
