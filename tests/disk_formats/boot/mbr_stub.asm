; Stand-in master boot record of hard disk DISK_NUMBER: it says whose it is and which BIOS unit DL
; names, then stops.
        cpu     8086
        org     7C00h

%include "report.inc"

        push    cs
        pop     ds
        SHOW    {"Master boot record of hard disk ", '0' + DISK_NUMBER, " DL="}
        mov     al, dl
        call    show_byte
        call    new_line
        jmp     stop

        REPORT_ROUTINES

        times 510 - ($ - $$) db 0
        dw      0AA55h
