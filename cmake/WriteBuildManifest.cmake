# Writes the local build manifest asset: where this build's code came from and what built it.
# Run at every build (cmake -P) with SOURCE_DIR, OUTPUT, CONFIG (the shipped AppConfig.json, for
# the bundle id), BUILD_TYPE and TOOL_VERSIONS.
find_package(Git QUIET)
set(commit "")
set(branch "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET RESULT_VARIABLE commit_result)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --abbrev-ref HEAD
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET RESULT_VARIABLE branch_result)
  if(NOT commit_result EQUAL 0)
    set(commit "")
  endif()
  if(NOT branch_result EQUAL 0)
    set(branch "")
  endif()
endif()
set(bundle "")
if(EXISTS ${CONFIG})
  file(READ ${CONFIG} config_text)
  string(JSON bundle ERROR_VARIABLE bundle_error GET "${config_text}" buildInfo APP_BUNDLE_ID)
  if(bundle_error)
    set(bundle "")
  endif()
endif()
string(TIMESTAMP started "%Y-%m-%dT%H:%M:%SZ" UTC)

# Builds the JSON with CMake's own writer, so that every value is escaped properly.
set(json "{}")
foreach(pair IN ITEMS
    "commitId|${commit}" "branch|${branch}" "buildNumber|" "buildStartTime|${started}"
    "projectId|ego-reading-room" "bundleId|${bundle}" "toolVersions|${TOOL_VERSIONS}"
    "buildTargetName|linux-${BUILD_TYPE}")
  string(FIND "${pair}" "|" split)
  string(SUBSTRING "${pair}" 0 ${split} key)
  math(EXPR start "${split} + 1")
  string(SUBSTRING "${pair}" ${start} -1 value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(JSON json SET "${json}" "${key}" "\"${value}\"")
endforeach()
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${OUTPUT} "${json}\n")
