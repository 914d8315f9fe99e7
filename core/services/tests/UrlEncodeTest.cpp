/*
 * Checks UrlEncode against a table: the space and the listed punctuation become "%" plus two hex
 * digits, while control characters and UTF-8 bytes pass unchanged. "%" itself is encoded, so
 * encoding a result again would alter it.
 */
#include "core/services/UrlEncode.h"

#include <gtest/gtest.h>

namespace {

struct EncodeCase {
    const char* text;
    const char* encoded;
};

TEST(UrlEncodeTest, EncodesExactlyTheListedCharactersInUpperCaseHex)
{
    const EncodeCase cases[] = {
        {"", ""},
        {"a b&c=d/\xc3\xa9", "a%20b%26c%3Dd%2F\xc3\xa9"},
        {" \"#$%&+,/:;<=>?@[\\]^`{|}",
            "%20%22%23%24%25%26%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        {"AZaz09!'()*-._~", "AZaz09!'()*-._~"},
        {"tab\there\nnew", "tab\there\nnew"},
        {"100%", "100%25"},
    };
    for (const EncodeCase& item : cases) {
        EXPECT_STREQ(item.encoded, Velt::UrlEncode(item.text).c_str()) << item.text;
    }
}

} // namespace
