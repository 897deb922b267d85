# Debian's Python 3, for the plug-in that embeds it and for the kernel's
# binding: /usr/bin/python3 unless the configure step names another, since a
# Python of the user's own may stand first on PATH.
if(NOT Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python 3 that Tarvex embeds and binds to")
endif()
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter Development.Embed Development.Module)
