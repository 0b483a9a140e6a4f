// The archive writer past the plain ZIP format's limits: 65,535 entries or
// more make a ZIP64 archive, which Python's zipfile (an independent reader)
// reads back whole, every entry's name and content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "zip/zip_writer.h"
#include "tests/batch/batch_process.h"
#include "tests/batch/text_sink.h"

namespace {

// Only stored parts here.
struct NoDeflater final : Deflater {
  void Begin() override { ADD_FAILURE() << "nothing is deflated"; }
  void Deflate(std::span<const char>) override {}
  std::optional<std::uint64_t> End() override { return 0; }
};

TEST(ZipWriter, MoreEntriesThanThePlainFormatHoldsMakeAZip64Archive) {
  constexpr int kEntries = 70000;
  TextSink sink;
  NoDeflater deflater;
  ZipWriter zip(sink, deflater);
  for (int i = 0; i < kEntries; ++i) zip.Stored("part" + std::to_string(i), std::to_string(i * 7));
  zip.Finish();
  ScratchFolder folder;
  WriteFile(folder / "many.zip", sink.bytes);
  const std::string check = std::string(PYTHON3) + " -c \"import sys, zipfile\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "assert z.testzip() is None\n"
                            "names = z.namelist()\n"
                            "assert len(names) == " + std::to_string(kEntries) + ", len(names)\n"
                            "assert all(z.read('part%d' % i) == str(i * 7).encode() for i in range(len(names)))\n"
                            "\" '" + (folder / "many.zip").string() + "'";
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
