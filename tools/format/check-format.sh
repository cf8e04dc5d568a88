#!/usr/bin/env bash
# Checks that the C and C++ files being changed follow .clang-format, without touching them.
# "Being changed": the files changed since the merge base with the branch's upstream; without an
# upstream (a fresh or shallow clone, a detached CI checkout), the files of HEAD's own commit. The
# working tree's changes and new files count as well. Files outside that set are left alone, so
# code formatted before the rules came in never fails the check. Test fixtures are data (the
# validator's findings name their lines), so they are left as written.
# Exit status: 0 when clean or when clang-format is not installed (said so), 1 when a file differs.
set -uo pipefail

cd "$(dirname "$0")/../.." || exit 1

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format check: clang-format is not installed; skipped (./dino setup installs it)"
  exit 0
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "format check: not a git checkout; skipped"
  exit 0
fi

changed() {
  local base=""
  if upstream="$(git rev-parse --abbrev-ref --symbolic-full-name '@{upstream}' 2>/dev/null)"; then
    base="$(git merge-base HEAD "$upstream" 2>/dev/null)"
  fi
  if [ -n "$base" ] && [ "$base" != "$(git rev-parse HEAD)" ]; then
    git diff --name-only --diff-filter=d "$base" HEAD
  else
    # --root: a repository's first (or a shallow clone's only) commit lists its files too.
    git diff-tree --no-commit-id --name-only --diff-filter=d -r --root HEAD
  fi
  git diff --name-only --diff-filter=d HEAD
  git ls-files --others --exclude-standard
}

files=()
while IFS= read -r f; do
  [ -f "$f" ] && files+=("$f")
done < <(changed | grep -E '\.(c|cc|cpp|h|hpp)$' | grep -v '/fixtures/' | sort -u)

if [ "${#files[@]}" -eq 0 ]; then
  echo "format check: no changed C/C++ files"
  exit 0
fi
out="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"
if [ $? -ne 0 ]; then
  echo "format check: these files do not follow .clang-format (run clang-format -i on them):"
  bad="$(printf '%s\n' "$out" | grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning)' | cut -d: -f1 | sort -u)"
  printf '  %s\n' ${bad:-"$out"}
  exit 1
fi
echo "format check: ${#files[@]} changed C/C++ files follow .clang-format"
