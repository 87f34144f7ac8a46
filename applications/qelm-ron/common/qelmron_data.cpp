// The firm's data provider: fixed values, the three profile-type lists and
// the list tests over the host's profile record.
#include "applications/qelm-ron/common/qelmron_data.h"

#include "applications/qelm-ron/common/about_texts.h"
#include "libJointSub/qz_part_query.h"

namespace {

// The part's profile type is in the list; a profile the host cannot give
// keeps type 0, which no list holds.
bool part_type_in(int part_id, const qz_dynamic_list_s* list) {
  qz_profile_data_s member{};
  qz_profile_data(part_id, &member);
  return qz_dynamic_list_contains(member.type, list) != 0;
}

}  // namespace

Qelmron_Data::Qelmron_Data() {
  qz_dynamic_list_add(27, &profileTypesA);
  qz_dynamic_list_add(15, &profileTypesC);
  qz_dynamic_list_add(16, &profileTypesB);
}

Qelmron_Data::~Qelmron_Data() {
  qz_dynamic_list_destroy(&profileTypesA);
  qz_dynamic_list_destroy(&profileTypesB);
  qz_dynamic_list_destroy(&profileTypesC);
}

bool Qelmron_Data::IsProfileTypeInListA(int part_id) { return part_type_in(part_id, &profileTypesA); }
bool Qelmron_Data::IsProfileTypeInListC(int part_id) { return part_type_in(part_id, &profileTypesC); }
bool Qelmron_Data::IsProfileTypeInListB(int part_id) { return part_type_in(part_id, &profileTypesB); }

const char* Qelmron_Data::GetBoltStandard() { return boltStandard.is_empty() ? "4.6XOX" : boltStandard.c_str(); }
const char* Qelmron_Data::GetCountersunkBoltStandard() {
  return countersunkBoltStandard.is_empty() ? "4.6CSK" : countersunkBoltStandard.c_str();
}

tools::DString Qelmron_Data::GetVersionText() { return tools::DString().format("%s", GetVersionLabel()); }
tools::DString Qelmron_Data::GetDateText() { return tools::DString().format("%s", GetBuildDate()); }
tools::DString Qelmron_Data::GetBuildText() { return tools::DString().format("%s", GetBuildNumber()); }
