/*
 * Checks how the reader cuts the bytes of a pipe into lines under a length limit. The tests write
 * before they read, which works because the little they send fits in the pipe's buffer. Closing
 * the writing end is what brings the reader to End.
 */
#include "app/LineReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace app {
namespace {

// A pipe whose far end the test writes and closes.
struct Pipe {
    int fds[2];
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[0]);
        closeWriter();
    }
    void write(const std::string& s) {
        EXPECT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    void closeWriter() {
        if (fds[1] >= 0) close(fds[1]);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // be in use again.
        fds[1] = -1;
    }
};

using R = LineReader::Result;

TEST(LineReader, SplitsLinesSkipsOverlongOnesWholeAndKeepsALastLineWithoutNewline) {
    Pipe p;
    LineReader reader(p.fds[0], 8);
    // The limit is 8 characters. The 20 y's here and the 10 of the next write form one line, so
    // they must give a single TooLong.
    p.write("step\n\nshort\n123456789 too long\nfits 8\n" + std::string(20, 'y'));
    p.write(std::string(10, 'y') + "\nlast");
    p.closeWriter();
    std::string line;
    const std::vector<std::pair<R, std::string>> want = {
        {R::Line, "step"}, {R::Line, ""},       {R::Line, "short"},
        {R::TooLong, ""},  {R::Line, "fits 8"}, {R::TooLong, ""},
        {R::Line, "last"}, {R::End, ""},        {R::End, ""},
    };
    for (const auto& [result, text] : want) {
        // Emptied each time, as the results without a line are expected to leave it empty.
        line.clear();
        ASSERT_EQ(reader.next(line), result) << text;
        EXPECT_EQ(line, text);
    }
}

TEST(LineReader, AnOverlongLastLineIsReportedOnceAndBinaryBytesPassThrough) {
    Pipe p;
    LineReader reader(p.fds[0], 4);
    // The explicit length keeps the leading zero byte, which would otherwise end the string.
    p.write(std::string("\0\xff\n", 3) + "toolong");
    p.closeWriter();
    std::string line;
    ASSERT_EQ(reader.next(line), R::Line);
    EXPECT_EQ(line, std::string("\0\xff", 2));
    EXPECT_EQ(reader.next(line), R::TooLong);
    EXPECT_EQ(reader.next(line), R::End);
}

TEST(LineReader, AStopEndsTheReadingEvenWithInputWaiting) {
    Pipe p;
    LineReader reader(p.fds[0]);
    p.write("step\nstep\n");
    volatile std::sig_atomic_t stop = 0;
    std::string line;
    EXPECT_EQ(reader.next(line, &stop), R::Line);
    stop = 1;
    EXPECT_EQ(reader.next(line, &stop), R::End) << "a line already read is dropped too";
}

}  // namespace
}  // namespace app
