# bash completion for kalvorne-cli

_kalvorne_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="profiles check status write journal name loggers read diff"
    local command="" word
    for word in "${words[@]:1:cword-1}"; do
        case $word in
            profiles | check | status | write | journal | name | loggers | read | diff)
                command=$word
                break
                ;;
        esac
    done

    case $prev in
        --file | --out | --roster)
            _filedir
            return
            ;;
        --profile)
            # The ids and the names of the profiles, as the program lists them. A name is offered quoted
            # (Alps\ tour), so that it stays one word, or as it is after an opening quote ('Alps tour').
            local id name rest typed=$cur quoted=""
            case $typed in
                \'* | \"*)
                    quoted=${typed:0:1}
                    typed=${typed:1}
                    ;;
                *) typed=${typed//\\/} ;;
            esac
            COMPREPLY=()
            while IFS=$'\t' read -r id name rest; do
                if [[ -n $id && $id == "$typed"* ]]; then
                    COMPREPLY+=("$id")
                fi
                if [[ -n $name && $name != "$id" && $name == "$typed"* ]]; then
                    if [[ -n $quoted ]]; then
                        COMPREPLY+=("$name")
                    else
                        COMPREPLY+=("$(printf '%q' "$name")")
                    fi
                fi
            done < <("${words[0]}" profiles 2>/dev/null)
            return
            ;;
        --count | --last)
            return
            ;;
    esac

    local options="--json --help"
    case $command in
        "")
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            fi
            return
            ;;
        check)
            if [[ $cur != -* ]]; then
                _filedir
                return
            fi
            ;;
        status) options+=" --info" ;;
        write) options+=" --profile --file --roster --eject --wait --count" ;;
        journal) options+=" --last" ;;
        name) options+=" --clear" ;;
        loggers) options+=" --csv" ;;
        read) options+=" --out" ;;
        diff) options+=" --profile --file" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
} &&
    complete -F _kalvorne_cli kalvorne-cli
