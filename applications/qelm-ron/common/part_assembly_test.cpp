// A part's assembly record on testdata/models/inquiry_joint.json: purlin 4011
// in assembly 4111 ("PU", start 100, position 2), a part in no assembly, and
// an id the host does not know.
#include "applications/qelm-ron/common/part_assembly.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "applications/qelm-ron/common/sample_model_for_tests.h"

namespace {

TEST(PartAssembly, FromTheObjectRecordsAssemblyId) {
  cr_test::SampleHost host("inquiry_joint.json");
  const int loose = host.add_part("IPE200", {0, 0, 0}, {1000, 0, 0});
  qz_test::LinkRun run = host.run([loose] {
    for (int id : {4011, loose, 9999}) {
      vq_assembly_s a;
      const bool found = ReadPartAssembly(id, &a);
      std::printf("assembly%d=%d %d [%s] %d %d\n", id == loose ? 0 : id, found, a.id, a.prefix, a.start_no, a.pos_no);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "assembly4011"), "1 4111 [PU] 100 2");
  EXPECT_EQ(qz_test::value_of(run.output, "assembly0"), "0 0 [] 0 0");
  EXPECT_EQ(qz_test::value_of(run.output, "assembly9999"), "0 0 [] 0 0");
}

}  // namespace
