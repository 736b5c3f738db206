; BOOT7_BIN: the boot program for DOS 7. It looks for the first boot file anywhere in the root
; directory, loads its first 4 sectors to 0000:0700 and enters it at 0070:0200 with the old diskette
; parameter table vector, the vector's address and the first data sector left on the stack.
        cpu     8086
        org     7C00h                   ; runs with DS = 0

%include "boot_sector_fields.inc"

SECTOR          equ 7C00h
DIRECTORY       equ 0700h               ; root sectors are read here, and so is the file
LOAD_SECTORS    equ 4
TABLE_VECTOR    equ 1Eh * 4             ; the diskette parameter table's interrupt vector
TABLE_COPY      equ 0522h
TABLE_SIZE      equ 11
TABLE_END_OF_TRACK equ 4
TABLE_HEAD_SETTLE equ 9
HEAD_SETTLE     equ 15
READ_ATTEMPTS   equ 3
ENTRY_SIZE      equ 32
ENTRY_CLUSTER   equ 26

; Below the sector, addressed from BP = 7C00h: the first data sector, the four saved words, then the
; count of root entries still to look at.
FIRST_DATA      equ -4
SAVED_WORDS     equ -12
ENTRIES_LEFT    equ -14

        BOOT_SECTOR_HEAD start, "Duvo 7.0"

        dw      0200h, 0070h            ; the entry point, offset and segment, for the loaded file

start:
        cli
        xor     ax, ax
        mov     ss, ax
        mov     sp, SECTOR + FIRST_DATA   ; 7BFCh, leaving room for the first data sector
        mov     es, ax
        mov     bx, TABLE_VECTOR
        lds     si, [ss:bx]
        push    ds
        push    si
        push    ss
        push    bx
        mov     ds, ax

        mov     si, SECTOR + MESSAGE_1
        call    print

        ; Our own copy of the table: the disk's end-of-track and a longer head settle time.
        mov     bx, TABLE_VECTOR
        lds     si, [bx]
        mov     di, TABLE_COPY
        mov     cx, TABLE_SIZE
        cld
        rep     movsb
        xor     ax, ax
        mov     ds, ax
        mov     word [bx], TABLE_COPY
        mov     [bx + 2], ax
        mov     byte [di - TABLE_SIZE + TABLE_HEAD_SETTLE], HEAD_SETTLE
        mov     bp, SECTOR
        mov     al, [bp + BPB_SECTORS_PER_TRACK]
        mov     [di - TABLE_SIZE + TABLE_END_OF_TRACK], al
        sti

        ; The root directory's sectors, rounded up.
        mov     ax, ENTRY_SIZE
        mul     word [bp + BPB_ROOT_ENTRIES]
        mov     cx, [bp + BPB_BYTES_PER_SECTOR]
        dec     cx
        add     ax, cx
        adc     dx, 0
        inc     cx
        div     cx
        xchg    ax, di
        ; First root sector: FATs x sectors per FAT + reserved sectors.
        mov     al, [bp + BPB_FAT_COUNT]
        cbw
        mul     word [bp + BPB_SECTORS_PER_FAT]
        add     ax, [bp + BPB_RESERVED_SECTORS]
        adc     dx, 0
        mov     [bp + FIRST_DATA], ax
        mov     [bp + FIRST_DATA + 2], dx
        add     [bp + FIRST_DATA], di
        adc     word [bp + FIRST_DATA + 2], 0

        push    word [bp + BPB_ROOT_ENTRIES]
.next_sector:
        mov     bx, DIRECTORY
        call    read_sector
        mov     di, bx
.next_entry:
        dec     word [bp + ENTRIES_LEFT]
        js      failure
        cmp     byte [di], 0            ; end of the directory
        je      failure
        push    di
        mov     si, SECTOR + BOOT_FILE_1
        mov     cx, 11
        repe    cmpsb
        pop     di
        je      .found
        add     di, ENTRY_SIZE
        mov     cx, [bp + BPB_BYTES_PER_SECTOR]
        add     cx, bx
        cmp     di, cx
        jb      .next_entry
        jmp     .next_sector

.found:
        pop     cx                      ; the entry count
        ; First sector of the file: (cluster - 2) x sectors per cluster + first data sector.
        mov     ax, [di + ENTRY_CLUSTER]
        dec     ax
        dec     ax
        mov     cl, [bp + BPB_SECTORS_PER_CLUSTER]
        xor     ch, ch
        mul     cx
        add     ax, [bp + FIRST_DATA]
        adc     dx, [bp + FIRST_DATA + 2]
        mov     si, LOAD_SECTORS
        jmp     short load

        PAD_TO  249
attempts_left:  db READ_ATTEMPTS

load:
        call    read_sector
        add     bx, [bp + BPB_BYTES_PER_SECTOR]
        dec     si
        jnz     load
        jmp     0070h:0200h

; Message 2, a key, the BIOS's table back in place, then a restart.
failure:
        mov     si, SECTOR + MESSAGE_2
        call    print
        cbw                             ; AH = 0: print leaves AL = 0
        int     16h
        mov     sp, SECTOR + SAVED_WORDS
        pop     si
        pop     ds
        pop     word [si]
        pop     word [si + 2]
        int     19h

; Reads sector DX:AX of unit 0 to ES:BX and steps DX:AX to the next sector, or takes the failure path.
read_sector:
        mov     byte [attempts_left], READ_ATTEMPTS
.attempt:
        push    ax
        push    dx
        div     word [bp + BPB_SECTORS_PER_TRACK]
        inc     dl
        mov     cl, dl                  ; sector within the track, from 1
        xor     dx, dx
        div     word [bp + BPB_HEADS]
        mov     dh, dl                  ; head
        mov     ch, al                  ; cylinder
        mov     dl, 0
        mov     ax, 0201h
        int     13h
        pop     dx
        pop     ax
        jnc     .done
        push    ax
        xor     ax, ax
        int     13h
        pop     ax
        dec     byte [attempts_left]
        jnz     .attempt
        jmp     failure
.done:
        add     ax, 1
        adc     dx, 0
        ret

; Prints the zero-terminated text at DS:SI.
print:
        lodsb
        test    al, al
        jz      .done
        mov     ah, 0Eh
        mov     bx, 0007h
        int     10h
        jmp     print
.done:
        ret

        BOOT_SECTOR_TAIL 0
