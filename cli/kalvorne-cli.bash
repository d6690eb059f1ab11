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
        --file | --out)
            _filedir
            return
            ;;
        --profile)
            # The ids of the stored profiles, as the program lists them.
            local ids
            ids=$("${words[0]}" profiles 2>/dev/null | cut -f1)
            COMPREPLY=($(compgen -W "$ids" -- "$cur"))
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
        write) options+=" --profile --file --eject --wait --count" ;;
        journal) options+=" --last" ;;
        name) options+=" --clear" ;;
        loggers) options+=" --csv" ;;
        read) options+=" --out" ;;
        diff) options+=" --profile --file" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
} &&
    complete -F _kalvorne_cli kalvorne-cli
