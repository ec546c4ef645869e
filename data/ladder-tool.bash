# bash completion for ladder-tool

_ladder_tool() {
  local cur prev words cword
  _init_completion || return

  local commands="new json ldr text diff git-setup check simulate test verify xref export image download erase upload compare"
  local command="" i
  for ((i = 1; i < cword; i++)); do
    case "${words[i]}" in
      --lang) ((i++)) ;;
      -*) ;;
      *) command="${words[i]}"; break ;;
    esac
  done

  case "$prev" in
    --lang) COMPREPLY=($(compgen -W "en tr" -- "$cur")); return ;;
    --format)
      if [[ "$command" == diff ]]; then
        COMPREPLY=($(compgen -W "text json" -- "$cur"))
      elif [[ "$command" == export ]]; then
        COMPREPLY=($(compgen -W "st plcopen" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "csv vcd" -- "$cur"))
      fi
      return ;;
    --ticks | --every) return ;;
    --port)
      COMPREPLY=($(compgen -W "COM1 COM2 COM3 COM4" -- "$cur") $(compgen -f -- "${cur:-/dev/tty}"))
      return ;;
    --events) _filedir; return ;;
    --machine) _filedir machine; return ;;
    --junit) _filedir xml; return ;;
    --pdf) _filedir pdf; return ;;
    --png) _filedir png; return ;;
  esac

  if [[ -z "$command" ]]; then
    if [[ "$cur" == -* ]]; then
      COMPREPLY=($(compgen -W "--lang --version --help" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    fi
    return
  fi

  local options="--lang --help"
  case "$command" in
    simulate) options+=" --ticks --events --format --every --machine" ;;
    test) options+=" --junit --machine" ;;
    verify) options+=" --props --prop --machine --depth --time-limit --runs-dir --vcd --junit" ;;
    export) options+=" --pdf --png --format --output" ;;
    diff) options+=" --format" ;;
    git-setup) options+=" --apply" ;;
    download | upload | compare) options+=" --port" ;;
    erase) options+=" --port --yes" ;;
  esac
  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  elif [[ "$command" == ldr && $cword -eq $((i + 1)) ]]; then
    _filedir json
  elif [[ "$command" == test && $cword -gt $((i + 1)) ]]; then
    _filedir events
  else
    _filedir ldr
  fi
}
complete -F _ladder_tool ladder-tool
