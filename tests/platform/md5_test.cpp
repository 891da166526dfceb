// MD5 against the test suite of RFC 1321 and inputs around the 64-byte block edges. The same file checks both
// backends: OpenSSL's in the game's own tests, libmd's (the browser's) in a test program of its own.
#include "platform/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5, Rfc1321TestSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [bytes, digest] : cases) EXPECT_EQ(platform::md5Hex(bytes), digest) << '"' << bytes << '"';
}

TEST(Md5, LengthsAroundTheBlockEdgesAndBytesThatAreNotText) {
    const std::pair<std::size_t, std::string> runs[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},      {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},      {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},      {1000000, "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& [length, digest] : runs) EXPECT_EQ(platform::md5Hex(std::string(length, 'a')), digest) << length;
    EXPECT_EQ(platform::md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

}  // namespace
