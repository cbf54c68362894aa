#pragma once

// While one of these lives, this process cannot map a file into memory, as
// on a file system that has no mappings: every mmap of a file fails with
// ENODEV and every mremap with ENOMEM. Memory not of a file maps as always.
// A test program that uses it stands in front of the C library's two calls.
class MappingRefused {
 public:
  MappingRefused();
  ~MappingRefused();
  MappingRefused(const MappingRefused &) = delete;
  MappingRefused &operator=(const MappingRefused &) = delete;
};
