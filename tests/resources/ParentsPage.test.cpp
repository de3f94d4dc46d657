// The parents' page is one JPEG full of text, stretched 1.25 times across the stage: it is stored
// narrow for the stretch, with fine quantisation and colour kept for every pixel, so its letters
// do not ring.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/resources/ResourceIndex.h"

namespace resource_check {
namespace {

const std::string kPage = "studyTarget/image/CFstudyImg-ipad.jpg";
constexpr int kStretchedWidth = 1024;  // 1280 on the stage
// The sum of the 64 steps of the brightness quantisation table: about 1100 at quality 85,
// about 370 at quality 95.
constexpr int kCoarsestSteps = 500;

struct JpegTables {
  int luminanceSteps = -1;       // sum of table 0's steps; -1 when the file has none
  bool colourSubsampled = true;  // a component sampled at other than 1x1 of the brightness
  int width = 0;
};

JpegTables readTables(const std::vector<uint8_t>& data) {
  JpegTables t;
  size_t i = 2;  // past the start-of-image marker
  while (i + 4 <= data.size() && data[i] == 0xFF) {
    const uint8_t marker = data[i + 1];
    const size_t length = (static_cast<size_t>(data[i + 2]) << 8) | data[i + 3];
    const size_t body = i + 4, end = i + 2 + length;
    if (end > data.size()) break;
    if (marker == 0xDB) {  // quantisation tables, 8- or 16-bit steps
      for (size_t p = body; p < end;) {
        const int precision = data[p] >> 4, id = data[p] & 0x0F;
        const size_t step = precision ? 2 : 1;
        int sum = 0;
        for (int k = 0; k < 64; ++k) {
          const size_t at = p + 1 + k * step;
          sum += precision ? (data[at] << 8) | data[at + 1] : data[at];
        }
        if (id == 0) t.luminanceSteps = sum;
        p += 1 + 64 * step;
      }
    } else if (marker == 0xC0 || marker == 0xC2) {  // frame header: size and sampling
      t.width = (data[body + 3] << 8) | data[body + 4];
      const int components = data[body + 5];
      t.colourSubsampled = false;
      for (int c = 0; c < components; ++c) {
        if (data[body + 6 + 3 * c + 1] != 0x11) t.colourSubsampled = true;
      }
    } else if (marker == 0xDA) {
      break;  // the picture data follows
    }
    i = end;
  }
  return t;
}

TEST(ParentsPage, StoredNarrowForTheStretchWithFineQuantisationAndFullColour) {
  std::ifstream in(resourceRoot() + kPage, std::ios::binary);
  ASSERT_TRUE(in) << kPage;
  const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  ASSERT_GT(data.size(), 4u);
  const JpegTables t = readTables(data);
  EXPECT_EQ(t.width, kStretchedWidth);
  ASSERT_GE(t.luminanceSteps, 0) << "no quantisation table found";
  EXPECT_LE(t.luminanceSteps, kCoarsestSteps) << "quantised coarsely enough to ring round text";
  EXPECT_FALSE(t.colourSubsampled) << "colour kept at half resolution blurs coloured letters";
}

}  // namespace
}  // namespace resource_check
