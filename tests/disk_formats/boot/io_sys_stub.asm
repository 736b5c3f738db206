; Stand-in for the first boot file. It reports how the boot sector handed over and what it loaded,
; then stops. BOOT_BIN enters it at 0070:0000, BOOT7_BIN at 0070:0200. Sectors 2 onward of what the
; boot sector loads start with a marker "#nn", their number, put there by the test.
        cpu     8086
        org     0

%include "report.inc"

TABLE_VECTOR    equ 1Eh * 4

entry_boot:
        push    ax
        push    bx
        push    dx
        push    cx
        push    cs
        pop     ds
        SHOW    "IO.SYS entered at 0070:0000"
        call    new_line
        SHOW    "CH="
        pop     ax
        mov     al, ah
        call    show_byte
        SHOW    " DL="
        pop     ax
        call    show_byte
        SHOW    " BX="
        pop     ax
        call    show_word
        SHOW    " AX="
        pop     ax
        call    show_word
        call    new_line
        call    show_table
        mov     bx, 45
        call    show_markers
        jmp     stop

; Prints where vector 1Eh points, the table's end-of-track and, on a line of its own, its head settle
; time.
show_table:
        xor     ax, ax
        mov     es, ax
        les     di, [es:TABLE_VECTOR]
        SHOW    "DPT="
        mov     ax, es
        call    show_word
        SHOW    ":"
        mov     ax, di
        call    show_word
        SHOW    " EOT="
        mov     al, [es:di + 4]
        call    show_byte
        call    new_line
        SHOW    "SETTLE="
        mov     al, [es:di + 9]
        call    show_byte
        jmp     new_line

; Prints the markers of loaded sectors BX and BX + 1, one a line.
show_markers:
        SHOW    "last="
        call    show_marker
        call    new_line
        SHOW    "next="
        inc     bx
        call    show_marker
        jmp     new_line

show_marker:
        mov     si, bx
        mov     cl, 9
        shl     si, cl
        mov     cx, 3
.char:
        lodsb
        call    show_char
        loop    .char
        ret

        REPORT_ROUTINES

        times 200h - ($ - $$) db 0
entry_boot7:
        mov     dx, sp
        push    cs
        pop     ds
        SHOW    "IO.SYS entered at 0070:0200"
        call    new_line
        SHOW    "BP="
        mov     ax, bp
        call    show_word
        SHOW    " SP="
        mov     ax, dx
        call    show_word
        SHOW    " data="
        mov     ax, [ss:7BFEh]
        call    show_word
        mov     ax, [ss:7BFCh]
        call    show_word
        call    new_line
        mov     di, dx
        SHOW    "stack="
        mov     ax, [ss:di]
        call    show_word
        SHOW    " "
        mov     ax, [ss:di + 2]
        call    show_word
        call    new_line
        SHOW    "saved DPT="
        mov     ax, [ss:di + 6]
        call    show_word
        SHOW    ":"
        mov     ax, [ss:di + 4]
        call    show_word
        call    new_line
        call    show_table
        mov     bx, 3
        call    show_markers
        jmp     stop

        times 400h - ($ - $$) db 0
