// The manufacturer code that selects a section manufacturer's data tables.
#pragma once

using ManufacturerCode = int;

enum : ManufacturerCode {
  kQelmronCode = 1,
  kTernikCode = 2,  // also the default
  kMordaxCode = 3,
  kPelloryCode = 6,
  kHalvaneCode = 8,
  kVnCode = 10,
  kKestrowCode = 12,
  kQelmronCladdingCode = 111,  // the firm's horizontal-cladding range
  kHalvaneCladdingCode = 112,
};
