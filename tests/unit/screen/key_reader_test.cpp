// Reading keys from the terminal's bytes: key strings come back as their codes, whatever
// else as bytes; a key string cut short waits a moment for the rest, and a lone byte
// that only starts one comes back as itself once the moment is over.

#include <gtest/gtest.h>
#include <pthread.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "screen/key_reader.h"

namespace vexlor {
namespace {

constexpr int up = 1001, down = 1002, f5 = 1005, backspace = 1008, other = 1009;

const std::vector<KeyString> keys = {
    {"\x1bOA", up}, {"\x1bOB", down}, {"\x1b[15~", f5}, {"\x7f", backspace}, {"\x1b[1", other},
};

// What the reader makes of the input, one entry a key ("key 1001") or a byte ("27").
std::vector<std::string> read_all(KeyReader& reader) {
    std::vector<std::string> out;
    while (const std::optional<Input> input = reader.next(0))
        out.push_back(input->key ? "key " + std::to_string(input->value) : std::to_string(input->value));
    return out;
}

class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe() {
        ::close(fds_[0]);
        if (fds_[1] >= 0) ::close(fds_[1]);
    }
    int reading() const { return fds_[0]; }
    void put(const std::string& bytes) { ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void close_writing() {
        ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> read;
};

const ReadCase read_cases[] = {
    {"AKeyStringIsItsCode", "\x1bOB", {"key 1002"}},
    {"KeysBackToBackInOneRead", "\x1bOA\x1bOB\x7f", {"key 1001", "key 1002", "key 1008"}},
    {"TextBetweenKeys", "a\x1bOAb", {"97", "key 1001", "98"}},
    {"TheLongestKeyStringWins", "\x1b[15~\x1b[1;5A", {"key 1005", "key 1009", "59", "53", "65"}},
    {"AnUnknownSequenceComesBackAsBytes", "\x1b[I", {"27", "91", "73"}},
    {"ALoneEscapeIsAByte", "\x1b", {"27"}},
    {"AnAltChordIsEscapeAndItsKey", "\x1bx", {"27", "120"}},
    {"EightBitBytesPassThrough", "\xe9\x80", {"233", "128"}},
};

class KeyReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(KeyReaderCases, ReadsKeysAndBytes) {
    Pipe input;
    input.put(GetParam().bytes);
    KeyReader reader(input.reading(), keys, 5);
    EXPECT_EQ(read_all(reader), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Input, KeyReaderCases, ::testing::ValuesIn(read_cases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The rest of a key string that comes a moment after its start still makes the key.
TEST(KeyReader, WaitsForTheRestOfAKeyStringCutShort) {
    Pipe input;
    input.put("\x1bO");
    std::thread rest([&input] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        input.put("B");
    });
    KeyReader reader(input.reading(), keys, 2000);
    const std::optional<Input> got = reader.next(0);
    rest.join();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->key);
    EXPECT_EQ(got->value, down);
}

extern "C" void ignore_signal(int) {}

// A signal (a new size of the terminal, say) in that moment does not cut the key apart.
TEST(KeyReader, ASignalWhileTheRestIsAwaitedDoesNotCutTheKey) {
    struct sigaction action {};
    action.sa_handler = ignore_signal;  // no SA_RESTART: the wait returns early
    struct sigaction before {};
    sigaction(SIGUSR1, &action, &before);
    Pipe input;
    input.put("\x1bO");
    const pthread_t reading = pthread_self();
    std::thread rest([&input, reading] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pthread_kill(reading, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        input.put("B");
    });
    KeyReader reader(input.reading(), keys, 2000);
    const std::optional<Input> got = reader.next(0);
    rest.join();
    sigaction(SIGUSR1, &before, nullptr);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->key);
    EXPECT_EQ(got->value, down);
}

TEST(KeyReader, GivesBackWhatWasReadTooFarFirst) {
    Pipe input;
    input.put("ab");
    KeyReader reader(input.reading(), keys, 5);
    const std::optional<Input> a = reader.next(0);
    ASSERT_TRUE(a);
    reader.unread(*a);
    reader.unread(Input{true, up});
    EXPECT_EQ(read_all(reader), (std::vector<std::string>{"key 1001", "97", "98"}));
}

TEST(KeyReader, NothingAtTheInputsEndOrWithinTheWait) {
    Pipe input;
    KeyReader reader(input.reading(), keys, 5);
    EXPECT_FALSE(reader.next(10));
    input.close_writing();
    EXPECT_FALSE(reader.next(-1));
}

// On a terminal whose reads time out (VMIN 0, VTIME 1), a wait as the line waits is one
// read: a key that is there comes back, a key string cut short still gets the rest, and
// with nothing there the read ends by itself after the line's tenth of a second.
TEST(KeyReader, ALineWaitIsOneReadThatTheLineModesBound) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios modes{};
    ASSERT_EQ(tcgetattr(slave, &modes), 0);
    cfmakeraw(&modes);
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 1;
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &modes), 0);
    KeyReader reader(slave, keys, 200);
    const auto put = [master](const std::string& bytes) {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    };

    put("\x1bOBx");
    ASSERT_EQ(reader.next(KeyReader::line_wait).value().value, down);
    EXPECT_EQ(reader.next(KeyReader::line_wait).value().value, 'x');

    put("\x1bO");
    std::thread rest([&put] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        put("A");
    });
    const std::optional<Input> cut = reader.next(KeyReader::line_wait);
    rest.join();
    ASSERT_TRUE(cut.has_value());
    EXPECT_TRUE(cut->key);
    EXPECT_EQ(cut->value, up);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(reader.next(KeyReader::line_wait).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the read did not time out";
    close(slave);
    close(master);
}

}  // namespace
}  // namespace vexlor
