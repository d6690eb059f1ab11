/*
 * Pins the JSON form of the two device answers, DeviceVolumeStatus and DeviceState, in both
 * directions. The encoder's output is compared as text, which fixes member names, their order and
 * explicit nulls; the decoders must then return equal values from it and refuse other shapes.
 */
#include <gtest/gtest.h>

#include "device/device_volume_answer.h"

namespace kc::device {
namespace {

TEST(DeviceVolumeAnswer, toAnswer_keepsFieldOrderAndNulls) {
    EXPECT_EQ(toAnswer(DeviceVolumeStatus{}).dump(),
              R"({"present":false,"path":null,"label":null,"matchCount":0,"ambiguous":false})");
    // In the text the path's single backslash appears doubled, as JSON escapes it.
    EXPECT_EQ(toAnswer(DeviceVolumeStatus{true, "E:\\", "Q-4800", 1, false}).dump(),
              R"({"present":true,"path":"E:\\","label":"Q-4800","matchCount":1,"ambiguous":false})");
    EXPECT_EQ(toAnswer(DeviceVolumeStatus{false, std::nullopt, "Q-4800", 3, true}).dump(),
              R"({"present":false,"path":null,"label":"Q-4800","matchCount":3,"ambiguous":true})");
}

TEST(DeviceVolumeAnswer, toAnswer_deviceStateKeepsFieldOrderAndNulls) {
    EXPECT_EQ(toAnswer(DeviceState{}).dump(), R"({"present":false,"path":null,"configPending":false,)"
                                              R"("configText":null,"infoText":null,"infoModifiedAt":null})");
    // The modification time leaves as a string of digits, although the state holds it as a number.
    EXPECT_EQ(toAnswer(DeviceState{true, "/media/q", true, "A=1\n", "FW \"2\"", 1734312345}).dump(),
              R"({"present":true,"path":"/media/q","configPending":true,"configText":"A=1\n",)"
              R"("infoText":"FW \"2\"","infoModifiedAt":"1734312345"})");
}

// What toAnswer writes, the decoder reads back as it was; anything of another shape it refuses. A member
// renamed in the encoder alone fails here, and the window's tests build their answers with the encoder.
TEST(DeviceVolumeAnswer, fromAnswer_readsBackWhatToAnswerWrites) {
    for (const DeviceVolumeStatus& status :
         {DeviceVolumeStatus{}, DeviceVolumeStatus{true, "E:\\", "Q-4800", 1, false},
          DeviceVolumeStatus{false, std::nullopt, "Q-4800", 3, true}}) {
        // A refused answer holds no value and compares unequal, so this line fails on a refusal as
        // well as on a changed field.
        EXPECT_EQ(volumeStatusFromAnswer(toAnswer(status)), status);
    }
    for (const DeviceState& state :
         {DeviceState{}, DeviceState{true, "/media/q", true, "A=1\n", std::nullopt, std::nullopt},
          DeviceState{true, "/media/q", false, std::nullopt, "FW 2\n", 1734312345}}) {
        EXPECT_EQ(deviceStateFromAnswer(toAnswer(state)), state);
    }
    // Among the refused are a present flag given as text, a path given as a number and a negative
    // match count.
    for (const char* wrong :
         {R"(null)", R"({"present":"yes"})",
          R"({"present":true,"path":1,"label":null,"matchCount":1,"ambiguous":false})",
          R"({"present":true,"path":null,"label":null,"matchCount":-1,"ambiguous":false})"}) {
        EXPECT_FALSE(volumeStatusFromAnswer(nlohmann::json::parse(wrong))) << wrong;
    }
    // The time has to come as a string of digits: both "12a" and the bare number 12 are refused.
    for (const char* wrong :
         {R"([])", R"({"present":true,"configPending":false,"infoModifiedAt":"12a"})",
          R"({"present":true,"configPending":false,"infoModifiedAt":12})", R"({"present":true})"}) {
        EXPECT_FALSE(deviceStateFromAnswer(nlohmann::json::parse(wrong))) << wrong;
    }
}

} // namespace
} // namespace kc::device
