#pragma once

#include <string>

// Where this build came from: written as a JSON text asset by the build service, or, for a
// build made on a developer's machine, by the local build into its own asset. Every field is
// text; the game shows none of it, but it is there for bug reports and support.
struct BuildManifest {
  // The asset the build service writes, and the one the local build writes.
  static constexpr const char* SERVICE_ASSET = "build/BuildManifest.json";
  static constexpr const char* LOCAL_ASSET = "build/BuildManifestLocal.json";

  std::string commitId;
  std::string branch;
  std::string buildNumber;
  std::string buildStartTime;
  std::string projectId;
  std::string bundleId;
  std::string toolVersions;
  std::string buildTargetName;

  // The service's manifest, else the local one; with neither (or neither readable), a
  // manifest whose buildStartTime is the current UTC time ("2024-05-01T09:30:00Z").
  static BuildManifest Load();
};
