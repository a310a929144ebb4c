# Writes DIR/manifest: every shipped file under DIR with its SHA-256 and size, one a line
# ("<sha256> <bytes> <path>") and a last line "<count> files" that shows the list is whole,
# which the game checks at start.
file(GLOB_RECURSE files RELATIVE ${DIR} ${DIR}/*)
list(REMOVE_ITEM files manifest README.md)  # README.md is for people; installs leave it out
list(SORT files)
set(text "")
list(LENGTH files count)
foreach(file IN LISTS files)
  file(SHA256 ${DIR}/${file} sum)
  file(SIZE ${DIR}/${file} size)
  string(APPEND text "${sum} ${size} ${file}\n")
endforeach()
string(APPEND text "${count} files\n")
file(WRITE ${DIR}/manifest.new "${text}")
file(RENAME ${DIR}/manifest.new ${DIR}/manifest)
