# SPDX-License-Identifier: MIT
# Writes the service worker from its template: the files it keeps, each with
# its SHA-256, and a version that is a hash of that listing, so that the same
# files give the same worker and any change gives a new one.
#
#   cmake -DSITE_DIR=... -DFILES="a|b" -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -P service_worker.cmake

string(REPLACE "|" ";" FILES "${FILES}")
set(listing "")
set(entries "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND listing "${file} ${hash}\n")
  list(APPEND entries "  \"${file}\": \"${hash}\"")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
list(JOIN entries ",\n" SITE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
