#!/usr/bin/env bash
# make-seeds.sh: writes the seed corpora under fuzz/seeds/ anew. Random mutation rarely builds
# deep formulas on its own, so next to small Sets the seeds hold deep nestings of every
# alternative: for the reader up to and past the parser's bracket bound (1000); for the engine,
# where every level makes every node larger, 50 and 200 deep, and only the untils 1000 deep.
set -euo pipefail
cd "$(dirname "$0")"

# nest DEPTH OPEN INNER CLOSE: OPEN repeated DEPTH times, INNER, CLOSE repeated DEPTH times.
nest() {
  local depth=$1 open=$2 inner=$3 close=$4 out="" tail="" i
  for ((i = 0; i < depth; i++)); do out+=$open; tail+=$close; done
  printf '%s%s%s' "$out" "$inner" "$tail"
}

# deep DEPTH [tight] [NAME...]: the deep seeds of one depth, or only the named ones; tight drops
# every blank, which the syntax allows and which keeps the deepest seeds small.
deep() {
  local depth=$1 style=${2:-} op name
  shift $(($# < 2 ? $# : 2))
  local -a names=() texts=()
  for op in '&:and' '|:or' '->:implies' '<->:iff' 'U:until'; do
    name=${op#*:} op=${op%%:*}
    names+=("$name-right" "$name-left")
    texts+=("$(nest $((depth - 1)) "a $op ( " "a $op b" ' )')"
            "$(nest $((depth - 1)) '( ' "a $op b" " ) $op b")")
  done
  for op in '-:not' 'X:next' 'F:future' 'G:globally'; do
    name=${op#*:} op=${op%%:*}
    names+=("$name")
    texts+=("$(nest $((depth - 1)) "$op ( " "$op a" ' )')")
  done
  # Every alternative in turn, and the nestings that make an until grow state by state.
  names+=(mixed until-eventually globally-until)
  texts+=("$(nest $((depth / 9)) 'G ( a U ( F ( b -> ( X ( c <-> ( - ( d | ( e & ( ' 'a U b' \
               ' ) ) ) ) ) ) ) ) )')"
          "$(nest $((depth / 2)) '( F ( ' 'a U b' ' ) ) U b')"
          "$(nest $((depth / 2)) 'G ( a U ( ' 'F b' ' ) )')")
  local i text
  for i in "${!names[@]}"; do
    [ $# -eq 0 ] || [[ " $* " == *" ${names[i]} "* ]] || continue
    text=${texts[i]}
    [ "$style" = tight ] && text=${text// /}
    put "${names[i]}-$depth${style:+-$style}" "$text"
  done
}

# put NAME TEXT: a Set of one line in each corpus named in $into.
put() {
  local c
  for c in "${into[@]}"; do printf '  %s\n' "$2" >"seeds/$c/$1"; done
}

# sets NAME TEXT: a whole Set text, as it is, in each corpus named in $into.
sets() {
  local c
  for c in "${into[@]}"; do printf '%s' "$2" >"seeds/$c/$1"; done
}

rm -rf seeds
mkdir -p seeds/fuzz_set_reader seeds/fuzz_engine

into=(fuzz_set_reader fuzz_engine)
sets empty ''
sets atoms $'  a\n  b\n  - c\n'
sets constants $'  TRUE\n  FALSE\n'
sets contradiction $'  a\n  - a\n'
sets entry-example $'  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n'
sets alternating $'  G ( a <-> ( X ( - a ) ) )\n  a\n'
sets fairness $'  G ( F a )\n  F ( G ( - a ) )\n'
sets until-never $'  a U b\n  G ( - b )\n'
sets eventualities \
  $'  G ( ( F a ) & ( F b ) )\n  G ( - ( a & b ) )\n  G ( a -> ( X ( G ( - a ) ) ) )\n'
# Untils pending on a loop whose bodies are no literals: judged by truth on the loop.
sets loop-untils $'  G ( ( a U ( b & c ) ) & ( ( - a ) U ( F d ) ) )\n'
sets loop-untils-nested $'  G ( ( a U ( b U c ) ) & ( ( - a ) U ( - ( G d ) ) ) )\n'
sets nexts $'  X ( X ( X a ) )\n  X ( X ( - a ) )\n  G ( b | ( X b ) )\n'
sets tight $'(a&b)|(c->d)\nF(a)\n-(aU(b<->c))\n'
sets duplicates $'  a\n  a & b\n  a\n  a&b\n'
sets first-parse-only $'  a & b & c\n  a &\n  F a b\n'
# Enough always-formulas in a focused rule's context that its kernels outgrow a small table.
many_kernels=$'  F z\n'
for c in {a..q}; do many_kernels+="  - ( F $c )"$'\n'; done
sets many-kernels "$many_kernels"
sets blank-lines $'  a\n\n  b\n \t\n\n'
sets tab-line $'  a\n\tb\n'
sets crlf $'  a\r\n  b\r\n'
sets no-parse-middle $'  a\n  ( a )\n  b\n'
sets bracketed-atoms $'  F (a)\n  (TRUE) U (b )\n  F ( a )\n'
deep 50

into=(fuzz_set_reader)
deep 1000 tight
# Just past the bracket bound: a formula nested n deep has n - 1 brackets.
put until-right-1002-tight "$(nest 1001 'aU(' 'aUb' ')')"
put not-1002-tight "$(nest 1001 '-(' '-a' ')')"

into=(fuzz_engine)
deep 200 tight
deep 1000 tight until-right mixed until-eventually globally-until
