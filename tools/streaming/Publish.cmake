# cmake -DSTAGE=<folder> -DOUT=<streaming folder> -DLIST=<file of bundle file names, one a line>
#       -P Publish.cmake
# Replaces the streaming folder by exactly the listed bundles of the staging folder. The new folder
# is put together beside the old one and swapped in by two renames, so the game never sees half of
# a build, and bundles of templates that no longer exist do not linger.
set(new "${OUT}.new")
set(old "${OUT}.old")
file(REMOVE_RECURSE "${new}" "${old}")
file(MAKE_DIRECTORY "${new}")
file(STRINGS "${LIST}" BUNDLES)
foreach(bundle IN LISTS BUNDLES)
  if(NOT EXISTS "${STAGE}/${bundle}")
    file(REMOVE_RECURSE "${new}")
    message(FATAL_ERROR "streaming: ${STAGE}/${bundle} was not built")
  endif()
  # A hard link costs nothing; the packer replaces staged files by renaming, which leaves it intact.
  file(CREATE_LINK "${STAGE}/${bundle}" "${new}/${bundle}" COPY_ON_ERROR)
endforeach()
if(EXISTS "${OUT}")
  file(RENAME "${OUT}" "${old}")
endif()
file(RENAME "${new}" "${OUT}")
file(REMOVE_RECURSE "${old}")
