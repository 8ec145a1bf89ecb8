// Copies an argument that it only reads.
struct Table {
    Table(const Table &other);
    int rows[64];
};

int firstRow(Table table)
{
    return table.rows[0];
}
