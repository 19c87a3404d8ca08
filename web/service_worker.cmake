# SPDX-License-Identifier: MIT
# Writes the service worker from its template: the files it keeps, and a
# version that is a hash of their names and contents, so that the same files
# give the same worker and any change gives a new one.
#
#   cmake -DSITE_DIR=... -DFILES="a|b" -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -P service_worker.cmake

string(REPLACE "|" ";" FILES "${FILES}")
set(listing "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND listing "${file} ${hash}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
