// Cutting a client's byte stream into messages: whole, split anywhere, several at once, and the
// damaged streams a client or a broken pipe can produce.
#include "lsp/MessageFraming.h"

#include <gtest/gtest.h>

#include <vector>

using lsp::FramedItem;

namespace {

// "M:body" for a message, "L" for one above the limit, "H" for a header that could not be read.
std::vector<std::string> readAll(lsp::MessageReader& reader)
{
    // Drains the reader by calling next() until it returns an empty optional, and turns each item
    // into a short tag so that whole runs compare as vectors of strings.
    std::vector<std::string> out;
    while (std::optional<FramedItem> item = reader.next()) {
        switch (item->kind) {
        case FramedItem::Kind::Message: out.push_back("M:" + item->body.toStdString()); break;
        case FramedItem::Kind::TooLarge: out.push_back("L"); break;
        case FramedItem::Kind::BadHeader: out.push_back("H"); break;
        }
    }
    return out;
}

struct StreamCase {
    const char* name;
    QByteArray stream;
    std::vector<std::string> expected;
};

class Framing : public testing::TestWithParam<StreamCase> {};

// This is the body limit in bytes for every reader here; kBig below is 100 bytes, so the length it
// declares is above the limit.
constexpr qsizetype kLimit = 64;

// Each stream is read twice, once fed whole and once one byte at a time with the reader drained
// after every byte; both must give the same item list, so no split point may change or lose an
// item.
TEST_P(Framing, GivesTheSameItemsWholeAndByteByByte)
{
    const StreamCase& c = GetParam();
    lsp::MessageReader whole(kLimit);
    whole.feed(c.stream);
    EXPECT_EQ(readAll(whole), c.expected);

    lsp::MessageReader trickle(kLimit);
    std::vector<std::string> items;
    for (char byte : c.stream) {
        trickle.feed(QByteArrayView(&byte, 1));
        for (std::string& item : readAll(trickle))
            items.push_back(std::move(item));
    }
    EXPECT_EQ(items, c.expected);
}

const QByteArray kBig(100, 'x');

// Test names come from each case's name field. In "unfinishedBodyWaits" only 2 of the 10 declared
// bytes arrive, so no item comes out yet; each damaged case yields one "H" or "L" and must still
// read the frame that follows it.
INSTANTIATE_TEST_SUITE_P(
    Streams, Framing,
    testing::Values(
        StreamCase{"one", lsp::frameMessage("{\"a\":1}"), {"M:{\"a\":1}"}},
        StreamCase{"twoAndOtherHeaderFields",
                   "Content-Length: 2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}"
                   "content-length:3\r\n\r\n[1]",
                   {"M:{}", "M:[1]"}},
        StreamCase{"emptyBody", "Content-Length: 0\r\n\r\n", {"M:"}},
        StreamCase{"unfinishedBodyWaits", "Content-Length: 10\r\n\r\n{}", {}},
        StreamCase{"tooLargeIsSkippedAndTheNextOneRead", "Content-Length: 100\r\n\r\n" + kBig + lsp::frameMessage("{}"),
                   {"L", "M:{}"}},
        StreamCase{"noLength", "Content-Type: x\r\n\r\n{}" + lsp::frameMessage("{}"), {"H", "M:{}"}},
        StreamCase{"lengthNotANumber", "Content-Length: ten\r\n\r\n{}" + lsp::frameMessage("[]"), {"H", "M:[]"}},
        StreamCase{"negativeLength", "Content-Length: -5\r\n\r\n" + lsp::frameMessage("[]"), {"H", "M:[]"}},
        StreamCase{"headerWithoutColon", "garbage\r\n\r\n" + lsp::frameMessage("{}"), {"H", "M:{}"}},
        StreamCase{"endlessHeaderIsDropped",
                   QByteArray(lsp::kMaxHeaderBytes + 10, 'h') + lsp::frameMessage("{}"), {"H", "M:{}"}}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// The reader reports "L" from the header alone, then drops body bytes as they arrive: after each
// of 244 chunks of 4096 bytes (999,424 in all), nothing stays buffered.
TEST(FramingLimit, ABodyAboveTheLimitIsNeverHeld)
{
    lsp::MessageReader reader(kLimit);
    reader.feed("Content-Length: 1000000\r\n\r\n");
    ASSERT_EQ(readAll(reader), std::vector<std::string>{"L"});
    const QByteArray chunk(4096, 'x');
    for (int i = 0; i < 244; ++i) {
        reader.feed(chunk);
        EXPECT_TRUE(readAll(reader).empty());
        EXPECT_EQ(reader.buffered(), 0);
    }
    // 1,000,000 - 244 × 4096 = 576 bytes finish the skipped body; the frame after them must come
    // out whole, so the skip counts exactly the declared length.
    reader.feed(QByteArray(1000000 - 244 * 4096, 'x') + lsp::frameMessage("{}"));
    EXPECT_EQ(readAll(reader), std::vector<std::string>{"M:{}"});
}

} // namespace
